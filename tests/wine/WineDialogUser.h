// WineDialogUser: the user in front of one real dialog of the server, over its window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/scenarios/Host.h"

namespace vorlane::test {

// The template a dialog of the server was made from, known by its caption; 0 for none.
unsigned TemplateOfCaption(const std::string& caption);

class WineDialogUser : public DialogUser {
public:
    // messagesAtOpen: the hook's message count when the dialog opened.
    WineDialogUser(HWND dialog, unsigned templateId, std::size_t messagesAtOpen);

    unsigned TemplateId() override { return m_templateId; }
    bool IsOpen() override;
    std::string Text(int id) override;
    void Type(int id, const std::string& text) override;
    int Check(int id) override;
    void SetCheck(int id, int state) override;
    int GridRows() override;
    int GridColumns() override;
    std::string CellText(int column, int row) override;
    std::string ColumnName(int column) override;
    std::vector<std::string> OfferedNames() override;
    void NameColumn(int column, const std::string& name) override;
    void PressOK() override { Press(IDOK); }
    void PressCancel() override { Press(IDCANCEL); }
    std::vector<std::string> Messages() override;

    // The grid as a user works it, with the mouse and the keyboard instead of the grid's
    // program messages. A click on a column's header opens that column's name picker.
    bool ClickColumnHeader(int column);
    // The header items' texts as the list shows them (the row numbers' first), and a click on
    // the item that reads text: the grid window's list may hold a window of a wide file's columns.
    std::vector<std::string> HeaderTexts();
    bool ClickHeaderReading(const std::string& text);
    // A key pressed in the grid's list, or a sideways scroll of it (an SB_ code).
    void PressGridKey(WPARAM key);
    void ScrollGrid(WPARAM code);
    bool PickerIsOpen();
    std::string PickerText();  // what the picker's field shows
    // A click on the entry of the picker's list that reads text (scrolled into view first);
    // false when the picker is closed or has no such entry.
    bool ClickPickerEntry(const std::string& text);
    // Keys typed into the picker's field (its text is selected when it opens), then Enter.
    void TypeIntoPicker(const std::string& text);

private:
    // One keyboard message as the dialog's modal loop handles it: the dialog manager first.
    void Key(HWND target, UINT message, WPARAM code);
    HWND PickerChild(const char* className) const;
    HWND Item(int id) const;
    HWND Grid() const;
    void Press(int id);

    HWND m_dialog;
    unsigned m_templateId;
    std::size_t m_messagesAtOpen;
};

}  // namespace vorlane::test
