// CDialog: the handlers behind the seam's dialog events, guarded so that nothing escapes.
#include "platform/CDialog.h"

#include <utility>

#include "platform/Exceptions.h"

namespace vorlane {

namespace {
// Runs a modal dialog by giving sys::DialogRun an Events object, which turns the back end's
// callbacks into calls of the virtual handlers. Data passes between controls and members in
// UpdateData, which builds a CDataExchange and hands it to DoDataExchange for either direction. An
// exception from a handler waits in m_pending until DoModal has detached the controls and can
// rethrow it.
constexpr int kDialogFailed = -1;
}

// Forwards the back end's events to the dialog. The first exception ends the dialog and is
// kept for DoModal; later events of that run are ignored.
class CDialog::Events final : public sys::DialogEvents {
public:
    explicit Events(CDialog& dialog) : m_dialog(dialog) {}

    bool DialogInit(sys::WindowHandle dialog) noexcept override
    {
        // Stored before the guarded call, because OnInitDialog reaches its controls through this
        // handle and Guard needs it to end the dialog.
        m_dialog.m_hWnd = dialog;
        bool defaultFocus = true;
        Guard([&] { defaultFocus = m_dialog.OnInitDialog(); });
        return defaultFocus;
    }

    void DialogCommand(int id) noexcept override
    {
        if (id == IDOK)
            Guard([&] { m_dialog.OnOK(); });
        else if (id == IDCANCEL)
            Guard([&] { m_dialog.OnCancel(); });
    }

    void DialogSize(unsigned type, int cx, int cy) noexcept override
    {
        Guard([&] { m_dialog.OnSize(type, cx, cy); });
    }

private:
    template <class Handler>
    void Guard(Handler&& handler) noexcept
    {
        if (m_dialog.m_pending)
            return;
        try {
            handler();
        } catch (...) {
            m_dialog.m_pending = std::current_exception();
            sys::DialogEnd(m_dialog.m_hWnd, kDialogFailed);
        }
    }

    CDialog& m_dialog;
};

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    Events events(*this);
    m_pending = nullptr;
    sys::WindowHandle parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    const int result = sys::DialogRun(m_nIDTemplate, parent, events);
    Detach();
    // Tested before the result, since a handler's exception also ends the run with -1. The
    // exchange leaves m_pending empty, so the dialog does not hold on to the exception.
    if (m_pending)
        std::rethrow_exception(std::exchange(m_pending, nullptr));
    if (result == kDialogFailed)
        throw CMemoryException();
    return result;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnSize(unsigned /*type*/, int /*cx*/, int /*cy*/) {}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        // Only DataExchangeFailed becomes false and keeps the dialog open; any other exception
        // passes through to the caller.
        DoDataExchange(&dx);
    } catch (const DataExchangeFailed&) {
        return false;
    }
    return true;
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd)
        sys::DialogEnd(m_hWnd, result);
}

CWnd* CDialog::GetDlgItem(int id)
{
    sys::WindowHandle control = sys::DialogItem(m_hWnd, id);
    if (!control)
        return nullptr;
    // The first request for an id creates its CWnd; later ones return the same object with its
    // handle refreshed.
    std::unique_ptr<CWnd>& item = m_items[id];
    if (!item)
        item = std::make_unique<CWnd>();
    item->m_hWnd = control;
    return item.get();
}

void CDialog::Detach()
{
    // These objects are not owned here, so they only lose their handles, whereas clearing m_items
    // destroys the ones GetDlgItem gave out.
    for (CWnd* control : m_attached)
        control->m_hWnd = nullptr;
    m_attached.clear();
    m_boundGrids.clear();
    m_items.clear();
    m_hWnd = nullptr;
}

}  // namespace vorlane
