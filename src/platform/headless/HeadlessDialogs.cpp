// The headless dialogs: windows as records in memory, run by the scripts the tests queue.
#include <algorithm>
#include <deque>
#include <memory>
#include <set>

#include "platform/GridView.h"
#include "platform/Sys.h"
#include "platform/headless/Headless.h"

namespace vorlane {

namespace {

constexpr int kScreenX = 100;  // where every dialog's client area starts on the screen
constexpr int kScreenY = 80;
constexpr sys::Rect kDefaultClient{0, 0, 400, 300};
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

}  // namespace

// The object behind a window handle: a dialog or one of its controls.
struct sys::WindowObject {
    headless::HeadlessDialog* dialog;  // the dialog it is, or belongs to
    int id = 0;                        // 0 for the dialog itself
    sys::Rect rect;                    // a control: in client coordinates; the dialog: client area
    std::string text;
    int check = 0;
    // Zero means no limit. Only DialogUser::Type cuts text to it; ControlSetText and
    // DialogUser::SetText store the text whole.
    int limit = 0;
    bool enabled = true;
    // Borrowed from whoever called BindGridControl; neither this record nor its dialog deletes it.
    GridView* grid = nullptr;
};

namespace {

using Window = sys::WindowObject;

// State shared by all dialogs. ResetDialogs clears everything except live, which each dialog keeps
// up to date itself.
struct DialogState {
    std::deque<headless::DialogScript> scripts;
    std::vector<unsigned> shown;
    std::map<unsigned, headless::DialogLayout> layouts;
    // Addresses of the dialog and control records that exist now. Handles are looked up here by
    // address before they are dereferenced, so one kept past its dialog is not followed into freed
    // memory.
    std::set<const Window*> live;
};

// The state is built on first use, so it is ready even for a caller that runs during static
// initialization.
DialogState& D()
{
    static DialogState d;
    return d;
}

}  // namespace

namespace headless {

// One running dialog, a local of DialogRun. Its records hold pointers back to it and their
// addresses are in live, so it must not be copied or moved.
struct HeadlessDialog {
    HeadlessDialog(unsigned templateId, sys::DialogEvents& e, std::size_t messagesAtOpen)
        : templateId(templateId), events(e), messagesAtOpen(messagesAtOpen)
    {
        self.dialog = this;
        auto layout = D().layouts.find(templateId);
        hasLayout = layout != D().layouts.end();
        self.rect = hasLayout ? layout->second.client : kDefaultClient;
        // With a layout, all controls are made here and hasLayout stops Control from making more:
        // given rectangles for 10 and 11, Control(12) returns null.
        if (hasLayout) {
            for (auto& [id, rect] : layout->second.controls)
                AddControl(id).rect = rect;
        }
        D().live.insert(&self);
    }
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;
    // Takes the addresses out of live while the records still exist; from then on WindowIsAlive
    // answers false for handles the core kept.
    ~HeadlessDialog()
    {
        D().live.erase(&self);
        for (auto& [id, control] : controls)
            D().live.erase(control.get());
    }

    // Call it only for an id not yet in controls: replacing a record would free it while its
    // address stayed in live. Records are held by pointer, so their addresses, which serve as
    // handles, stay put as the map grows.
    Window& AddControl(int id)
    {
        auto control = std::make_unique<Window>(Window{this, id});
        D().live.insert(control.get());
        return *(controls[id] = std::move(control));
    }

    // The control, made on first use when the template has no layout; null otherwise.
    Window* Control(int id)
    {
        auto it = controls.find(id);
        if (it != controls.end())
            return it->second.get();
        return hasLayout ? nullptr : &AddControl(id);
    }

    // Never makes a control, so the reading methods of DialogUser leave the dialog unchanged and
    // get null for an id nobody has touched.
    const Window* Find(int id) const
    {
        auto it = controls.find(id);
        return it == controls.end() ? nullptr : it->second.get();
    }

    unsigned templateId;
    sys::DialogEvents& events;
    std::size_t messagesAtOpen;
    Window self{};
    bool hasLayout = false;
    std::map<int, std::unique_ptr<Window>> controls;
    int focus = 0;
    bool ended = false;
    int result = 0;
};

}  // namespace headless

namespace {

// The check the seam functions make on a handle. Null is never in live, so a null handle fails it
// too.
Window* AsWindow(sys::WindowHandle w)
{
    return D().live.count(w) ? w : nullptr;
}

// A control's handle gives null here, although the control has a dialog: only id 0 stands for the
// dialog itself.
headless::HeadlessDialog* AsDialog(sys::WindowHandle h)
{
    Window* w = AsWindow(h);
    return w && w->id == 0 ? w->dialog : nullptr;
}

// The window's client area on the screen.
sys::Rect ScreenClient(const Window& w)
{
    const sys::Rect& client = w.dialog->self.rect;
    if (w.id == 0)
        return {kScreenX, kScreenY, kScreenX + client.right, kScreenY + client.bottom};
    return {kScreenX + w.rect.left, kScreenY + w.rect.top, kScreenX + w.rect.right,
            kScreenY + w.rect.bottom};
}

}  // namespace

namespace sys {

// Runs the dialog to its end before returning: DialogInit, then the script, then a cancel if it is
// still open. Core code calls DialogEnd from within these steps, which only marks the dialog, so
// its records last until the return.
int DialogRun(unsigned templateId, WindowHandle /*parent*/, DialogEvents& events)
{
    // The script runs inside this scope, so the heap fault does not count the test's own
    // allocations; the calls into events open a CoreScope to be counted.
    const headless::BackEndScope backEnd;
    D().shown.push_back(templateId);
    headless::DialogScript script;
    // The script leaves the queue before DialogInit runs, so a dialog opened from inside this one
    // takes the following script.
    if (!D().scripts.empty()) {
        script = std::move(D().scripts.front());
        D().scripts.pop_front();
    }
    // The message count is taken before DialogInit, so messages shown during initialization belong
    // to this dialog.
    headless::HeadlessDialog dialog(templateId, events, headless::Messages().size());
    {
        const headless::CoreScope core;
        events.DialogInit(&dialog.self);
    }
    // DialogInit may already have ended the dialog; its script is then used up without running.
    if (!dialog.ended && script) {
        headless::DialogUser user(dialog);
        script(user);
    }
    // The cancel goes through DialogCommand first, so the core's own handling of it runs and may
    // choose the result.
    if (!dialog.ended) {
        const headless::CoreScope core;
        events.DialogCommand(kIdCancel);
    }
    // If that handler did not call DialogEnd, the dialog is closed here with result 2, so
    // DialogRun cannot return with it open.
    if (!dialog.ended) {
        dialog.ended = true;
        dialog.result = kIdCancel;
    }
    return dialog.result;
}

void DialogEnd(WindowHandle dialog, int result)
{
    const headless::BackEndScope backEnd;
    headless::HeadlessDialog* d = AsDialog(dialog);
    // The first result stands; a second DialogEnd changes nothing.
    if (!d || d->ended)
        return;
    d->ended = true;
    d->result = result;
}

WindowHandle DialogItem(WindowHandle dialog, int id)
{
    const headless::BackEndScope backEnd;
    headless::HeadlessDialog* d = AsDialog(dialog);
    return d ? d->Control(id) : nullptr;
}

std::string ControlText(WindowHandle control)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(control);
    return w ? w->text : std::string();
}

void ControlSetText(WindowHandle control, const char* text)
{
    const headless::BackEndScope backEnd;
    if (Window* w = AsWindow(control))
        w->text = text ? text : "";
}

int ControlCheck(WindowHandle control)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(control);
    return w ? w->check : 0;
}

void ControlSetCheck(WindowHandle control, int state)
{
    const headless::BackEndScope backEnd;
    if (Window* w = AsWindow(control))
        w->check = state;
}

void ControlLimitText(WindowHandle control, int bytes)
{
    const headless::BackEndScope backEnd;
    if (Window* w = AsWindow(control))
        w->limit = bytes;
}

void ControlFocus(WindowHandle control)
{
    const headless::BackEndScope backEnd;
    if (Window* w = AsWindow(control); w && w->id != 0)
        w->dialog->focus = w->id;
}

bool WindowIsAlive(WindowHandle window)
{
    const headless::BackEndScope backEnd;
    return AsWindow(window) != nullptr;
}

bool WindowRect(WindowHandle window, Rect* rect)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(window);
    if (!w)
        return false;
    *rect = ScreenClient(*w);
    return true;
}

// Gives the size with its corner at (0, 0): a control at (10, 20, 110, 40) yields (0, 0, 100, 20).
bool WindowClientRect(WindowHandle window, Rect* rect)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(window);
    if (!w)
        return false;
    *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return true;
}

// Converts in place and undoes WindowRect's offset: against the dialog, (110, 100, 210, 120)
// becomes (10, 20, 110, 40), the coordinates WindowMove takes.
bool WindowScreenToClient(WindowHandle window, Rect* rect)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(window);
    if (!w)
        return false;
    const Rect origin = ScreenClient(*w);
    *rect = {rect->left - origin.left, rect->top - origin.top, rect->right - origin.left,
             rect->bottom - origin.top};
    return true;
}

bool WindowMove(WindowHandle window, const Rect& rect, bool /*repaint*/)
{
    const headless::BackEndScope backEnd;
    Window* w = AsWindow(window);
    if (!w || w->id == 0)
        return false;  // dialogs are moved by the user only (DialogUser::Resize)
    w->rect = rect;
    return true;
}

void WindowEnable(WindowHandle window, bool enable)
{
    const headless::BackEndScope backEnd;
    if (Window* w = AsWindow(window))
        w->enabled = enable;
}

void BindGridControl(WindowHandle dialog, int id, GridView* view)
{
    const headless::BackEndScope backEnd;
    if (headless::HeadlessDialog* d = AsDialog(dialog)) {
        if (Window* w = d->Control(id))
            w->grid = view;
    }
}

}  // namespace sys

namespace headless {

unsigned DialogUser::TemplateId() const { return m_d.templateId; }
bool DialogUser::IsOpen() const { return !m_d.ended; }
int DialogUser::Result() const { return m_d.ended ? m_d.result : 0; }

std::string DialogUser::Text(int id) const
{
    const Window* w = m_d.Find(id);
    return w ? w->text : std::string();
}

void DialogUser::SetText(int id, const std::string& text)
{
    if (Window* w = m_d.Control(id); w && !m_d.ended)
        w->text = text;
}

void DialogUser::Type(int id, const std::string& text)
{
    Window* w = m_d.Control(id);
    if (!w || m_d.ended)
        return;
    // With a limit of 5, "abcdefg" is stored as "abcde"; with limit 0 the room is the whole text.
    const std::size_t room = w->limit > 0 ? static_cast<std::size_t>(w->limit) : text.size();
    w->text = text.substr(0, std::min(room, text.size()));
}

int DialogUser::TextLimit(int id) const
{
    const Window* w = m_d.Find(id);
    return w ? w->limit : 0;
}

int DialogUser::Check(int id) const
{
    const Window* w = m_d.Find(id);
    return w ? w->check : 0;
}

// Changes the state only; the dialog's DialogCommand is not called.
void DialogUser::SetCheck(int id, int state)
{
    if (Window* w = m_d.Control(id); w && !m_d.ended)
        w->check = state;
}

bool DialogUser::IsEnabled(int id) const
{
    const Window* w = m_d.Find(id);
    // An id without a record counts as enabled, the same state a new record starts in.
    return !w || w->enabled;
}

int DialogUser::Focus() const { return m_d.focus; }

sys::Rect DialogUser::ControlRect(int id) const
{
    const Window* w = m_d.Find(id);
    return w ? w->rect : sys::Rect();
}

GridView* DialogUser::Grid(int id) const
{
    const Window* w = m_d.Find(id);
    return w ? w->grid : nullptr;
}

void DialogUser::NameColumn(int gridId, int column, const std::string& name)
{
    if (GridView* view = Grid(gridId); view && !m_d.ended)
        view->SetColumnName(column, name);
}

void DialogUser::Press(int id)
{
    if (m_d.ended)
        return;
    // A disabled control swallows the press. An id without a record is still passed on, so a
    // button need not have been touched before.
    if (const Window* w = m_d.Find(id); w && !w->enabled)
        return;
    const CoreScope core;
    m_d.events.DialogCommand(id);
}

void DialogUser::Resize(int cx, int cy)
{
    if (m_d.ended)
        return;
    // Stored before the event, so a handler that calls WindowClientRect sees the new size.
    m_d.self.rect = {0, 0, cx, cy};
    const CoreScope core;
    m_d.events.DialogSize(0 /*SIZE_RESTORED*/, cx, cy);
}

std::vector<Message> DialogUser::Messages() const
{
    // The qualifier is needed: inside this class, plain Messages would name this member function.
    const std::vector<Message>& all = headless::Messages();
    // ClearMessages or Reset may have shortened the list since the dialog opened; without the
    // bound, the start would lie past the end.
    const std::size_t from = std::min(m_d.messagesAtOpen, all.size());
    return std::vector<Message>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

void PushDialogScript(DialogScript script)
{
    D().scripts.push_back(std::move(script));
}

std::size_t PendingDialogScripts()
{
    return D().scripts.size();
}

const std::vector<unsigned>& ShownDialogs()
{
    return D().shown;
}

// Replaces any earlier layout of the template. A dialog copies the rectangles when it opens, so
// one already running does not change.
void SetDialogLayout(unsigned templateId, const DialogLayout& layout)
{
    D().layouts[templateId] = layout;
}

void ResetDialogs()
{
    D().scripts.clear();
    D().shown.clear();
    D().layouts.clear();
}

}  // namespace headless
}  // namespace vorlane
