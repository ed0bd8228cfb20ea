#pragma once
// The routing of command ids: every command of the ribbon, the menus and the panes goes to the view,
// then the document, then the frame, then the application; the first whose map has the id handles
// it. Command states (enabled, checked) are asked the same way: the first update handler on the
// road decides; without one a command is enabled when some target handles it and disabled when
// none does. GUI-free: the windows fill the maps and show the states.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumivo {

// The state of one command as its update handler leaves it.
struct CCmdUI {
    bool bEnabled = true;
    bool bChecked = false;
    bool bHasCheck = false;  // whether a handler set the check mark at all

    void Enable(bool enable = true) { bEnabled = enable; }
    void SetCheck(bool check) {
        bChecked = check;
        bHasCheck = true;
    }
    // A menu item's label of the moment; empty keeps the item's own.
    void SetText(std::string label) { text = std::move(label); }
    std::string text;
    bool operator==(const CCmdUI&) const = default;
};

// One class on the road: its command and update handlers by id.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // Runs the handler of id; false when this target has none.
    virtual bool OnCommand(unsigned id) = 0;
    // Whether this target has a command handler for id.
    virtual bool HasCommand(unsigned id) const = 0;
    // Runs the update handler of id into ui; false when this target has none.
    virtual bool OnUpdateCommand(unsigned id, CCmdUI& ui) = 0;
};

// A target made of handler tables; ids or id ranges, each with an optional update handler.
class CCommandMap : public ICommandTarget {
public:
    using Handler = std::function<void(unsigned id)>;
    using UpdateHandler = std::function<void(unsigned id, CCmdUI& ui)>;

    void On(unsigned id, Handler handler) { OnRange(id, id, std::move(handler)); }
    void OnRange(unsigned first, unsigned last, Handler handler);
    void OnUpdate(unsigned id, UpdateHandler handler) { OnUpdateRange(id, id, std::move(handler)); }
    void OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

    bool OnCommand(unsigned id) override;
    bool HasCommand(unsigned id) const override;
    bool OnUpdateCommand(unsigned id, CCmdUI& ui) override;

private:
    template <class T>
    struct Range {
        unsigned first;
        unsigned last;
        T handler;
    };
    template <class T>
    static const T* Find(const std::vector<Range<T>>& ranges, unsigned id);

    std::vector<Range<Handler>> m_commands;
    std::vector<Range<UpdateHandler>> m_updates;
};

class CCommandRouter {
public:
    // Any of them may be null (no view yet, no document, ...).
    void SetTargets(ICommandTarget* view, ICommandTarget* doc, ICommandTarget* frame, ICommandTarget* app);
    void SetView(ICommandTarget* view) { m_targets[0] = view; }
    void SetDocument(ICommandTarget* doc) { m_targets[1] = doc; }

    // Runs the first handler of id; false when no target handles it.
    bool Route(unsigned id);
    // The state the ribbon shows for id.
    CCmdUI Update(unsigned id);

private:
    ICommandTarget* m_targets[4] = {};
};

}  // namespace lumivo
