// CDialog: the modal dialog base on a template of the module, with data exchange.
//
// DoModal runs the dialog through the seam and returns the value given to EndDialog; a
// dialog the system could not make (memory or resources exhausted) throws CMemoryException,
// so the import says so rather than taking it for a cancel. The dialog's handlers run inside the back end's
// dialog procedure, so nothing may leave them: an exception from OnInitDialog, OnOK,
// OnCancel or OnSize ends the dialog with -1, and DoModal throws it again once the dialog
// is gone, to the caller's own boundary.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/CDataExchange.h"
#include "platform/CWnd.h"
#include "platform/DialogResult.h"

namespace vorlane {

class CDialog : public CWnd {
public:
    explicit CDialog(unsigned templateId, CWnd* parent = nullptr)
        : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
    ~CDialog() override;

    virtual int DoModal();

    // Loads the members into the controls; true leaves the focus to the dialog manager.
    virtual bool OnInitDialog();
    // Saves and validates; on success ends the dialog with IDOK, else it stays open.
    virtual void OnOK();
    // Ends the dialog with IDCANCEL (also the close box and Escape).
    virtual void OnCancel();
    // WM_SIZE: the client area is now cx by cy pixels. Does nothing here.
    virtual void OnSize(unsigned type, int cx, int cy);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Loads (false) or saves and validates (true); false when a control was refused.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);
    // The control, valid while the dialog runs; null when the dialog has none with that id.
    CWnd* GetDlgItem(int id);

    unsigned GetTemplateId() const { return m_nIDTemplate; }

private:
    friend class CDataExchange;
    class Events;

    void Detach();

    unsigned m_nIDTemplate;
    CWnd* m_pParentWnd;
    std::vector<CWnd*> m_attached;                 // members bound by DDX_Control
    std::set<int> m_boundGrids;                    // grid controls given their view
    std::map<int, std::unique_ptr<CWnd>> m_items;  // handles given out by GetDlgItem
    std::exception_ptr m_pending;                  // what ended the dialog with -1
};

}  // namespace vorlane
