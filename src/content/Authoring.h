#pragma once
// The authoring kit every scene builder uses. An object a script field holds is named after
// that field, a list entry after its list and index, and a button after the operation it
// calls, each name written once:
//
//   Author ui(canvas);
//   ui.hidden(FIELD(gm, infoBtn));                 // hidden child "infoBtn", held by gm.infoBtn
//   ui.text(FIELD(gm, Score), "0 Score");          // shown child "Score" with a text widget
//   levels.hiddenEntry(FIELD(gm, levels));         // "levels0", "levels1", … appended to gm.levels
//   panel.button(OPERATION(self, restart));        // child "restart" calling self->restart()
//   select.button(OPERATION_WITH(self, setLevel, 3));  // child "setLevel3" calling setLevel(3)
//   ui.hiddenWithButtons(FIELD(gm, pauseImage), {OPERATION(self, resumeGame), OPERATION(self, Home)});
//   bindButton(ui.hidden(FIELD(gm, pauseButton)), OPERATION(self, pauseMenu));  // a field that is a button

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velquora {

// A script field together with its name; made by FIELD(owner, member).
template <class Ref>
struct Field {
    Ref& ref;
    std::string_view name;
};

// FIELD(gm, infoBtn) is the field gm.infoBtn named "infoBtn".
#define FIELD(owner, member) \
    (::velquora::Field<std::remove_reference_t<decltype((owner).member)>>{(owner).member, #member})

// The fields a build has authored, by name, with what each holds now. The readers point into
// the scripts of the scene: valid while that scene is loaded.
class FieldLog {
public:
    struct Entry {
        std::string name;
        std::function<ObjectRef()> holds;
    };
    void note(std::string name, std::function<ObjectRef()> holds) {
        entries_.push_back({std::move(name), std::move(holds)});
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The scene object a field's reference points at: the object itself, or the one that carries
// the component.
inline ObjectRef heldObject(const ObjectRef& ref) { return ref; }
template <class C>
ObjectRef heldObject(const ComponentRef<C>& ref) {
    return ref.object();
}

// An operation of a script as a button calls it, and the name of the button that calls it.
// Through a missing script reference the call does nothing.
struct Operation {
    std::string name;
    std::function<void()> call;
};

template <class T>
Operation operation(std::string name, ScriptRef<T> target, void (T::*call)()) {
    return {std::move(name), [target, call] {
                if (T* script = target.get()) (script->*call)();
            }};
}

// The argument as it ends the button's name: a number in decimal, a text as it is.
inline std::string argumentName(const std::string& text) { return text; }
inline std::string argumentName(const char* text) { return text; }
template <std::integral N>
std::string argumentName(N number) {
    return std::to_string(number);
}

template <class T, class P, class A>
Operation operation(std::string name, ScriptRef<T> target, void (T::*call)(P), A&& argument) {
    name += argumentName(argument);
    return {std::move(name), [target, call, value = std::decay_t<P>(std::forward<A>(argument))] {
                if (T* script = target.get()) (script->*call)(value);
            }};
}

// The script class a ScriptRef refers to.
template <class>
struct ReferredScript;
template <class T>
struct ReferredScript<ScriptRef<T>> {
    using type = T;
};

// OPERATION(self, restart) calls self->restart() and names its button "restart".
#define OPERATION(target, op) \
    (::velquora::operation(#op, (target), &::velquora::ReferredScript<std::remove_cvref_t<decltype(target)>>::type::op))
// OPERATION_WITH(self, setLevel, 3) calls self->setLevel(3) and names its button "setLevel3".
#define OPERATION_WITH(target, op, argument) \
    (::velquora::operation(#op, (target),    \
                           &::velquora::ReferredScript<std::remove_cvref_t<decltype(target)>>::type::op, (argument)))

// Makes `object` a button that runs `op` when clicked; returns `object`.
SceneObject& bindButton(SceneObject& object, const Operation& op);

// Gives `object`'s widgets their places on a landscape and a portrait screen (its Presentation's;
// the scenes' tables in content/Screens.h give most places). Unplaced widgets are laid out
// automatically.
//   place(ui.button(OPERATION(self, restart)), {.anchor = {0.5f, 0}, .offset = {0, 80}, .size = {240, 64}},
//         {.anchor = {0.5f, 0}, .offset = {0, 160}, .size = {400, 100}});
SceneObject& place(SceneObject& object, const ScreenRect& landscape, const ScreenRect& portrait);

// Gives `object` a size (a box centred on it, in metres) and, optionally, a colour for the
// window's 3D view; objects with a collider or trigger volume are drawn by their shape anyway.
//   appearance(cabin.shown(FIELD(gm, Tray)), {0.5f, 0.05f, 0.35f}, Color{0.8f, 0.8f, 0.8f, 1});
SceneObject& appearance(SceneObject& object, Vec3 size, std::optional<Color> color = {});

// Gives `object` the model of that name for the window's 3D view, drawn at its pose:
//   model(walls.shown("Seat0Left"), "seat");
SceneObject& model(SceneObject& object, std::string name);

// A trigger volume the avatar enters by walking into it: a box of `size` standing on its
// object's floor.
TriggerVolume walkInVolume(Vec3 size);
// Makes `object` a task point: drawn as the task marker, standing at `at`, with a walk-in
// volume of `size`; its task script goes on it.
//   taskPoint(tasks.shown("BeltAnnouncement"), AnnouncementSpot, AnnouncementSize);
SceneObject& taskPoint(SceneObject& object, Vec3 at, Vec3 size);

// Creates the children of one parent (or the roots of one scene), noting the fields it
// authors in a FieldLog when it was given one.
class Author {
public:
    explicit Author(SceneObject& parent, FieldLog* fields = nullptr)
        : scene_(parent.scene()), parent_(&parent), fields_(fields) {}
    explicit Author(Scene& scene, FieldLog* fields = nullptr) : scene_(scene), fields_(fields) {}

    // An author of the children of `object`, noting into the same log.
    Author under(SceneObject& object) const { return Author(object, fields_); }

    SceneObject& shown(const std::string& name) const;
    SceneObject& hidden(const std::string& name) const;
    // A shown object with a text widget.
    SceneObject& text(const std::string& name, const std::string& content = {}) const;

    // An object named after `field`, which holds it (a component reference holds the object
    // that will carry the component).
    template <class Ref>
    SceneObject& shown(Field<Ref> field) const {
        return hold(field, shown(std::string(field.name)));
    }
    template <class Ref>
    SceneObject& hidden(Field<Ref> field) const {
        return hold(field, hidden(std::string(field.name)));
    }
    SceneObject& text(Field<TextRef> field, const std::string& content = {}) const {
        return hold(field, text(std::string(field.name), content));
    }

    // A new last entry of a list field, named after the list and its index ("levels0").
    template <class Ref>
    SceneObject& shownEntry(Field<std::vector<Ref>> list) const {
        return holdEntry(list, shown(entryName(list)));
    }
    template <class Ref>
    SceneObject& hiddenEntry(Field<std::vector<Ref>> list) const {
        return holdEntry(list, hidden(entryName(list)));
    }

    // A shown child named after the operation it runs when clicked.
    SceneObject& button(const Operation& op) const { return bindButton(shown(op.name), op); }
    // A hidden object named after `field` (a panel) with one such button per operation, in order.
    template <class Ref>
    SceneObject& hiddenWithButtons(Field<Ref> field, std::initializer_list<Operation> buttons) const {
        SceneObject& panel = hidden(field);
        for (const Operation& op : buttons) under(panel).button(op);
        return panel;
    }

private:
    template <class Ref>
    SceneObject& hold(Field<Ref> field, SceneObject& object) const {
        field.ref = Ref(ObjectRef(object));
        if (fields_) fields_->note(std::string(field.name), [&ref = field.ref] { return heldObject(ref); });
        return object;
    }
    template <class Ref>
    static std::string entryName(Field<std::vector<Ref>> list) {
        return std::string(list.name) + std::to_string(list.ref.size());
    }
    template <class Ref>
    SceneObject& holdEntry(Field<std::vector<Ref>> list, SceneObject& object) const {
        const long index = static_cast<long>(list.ref.size());
        list.ref.emplace_back(ObjectRef(object));
        if (fields_)
            fields_->note(object.name(), [&ref = list.ref, index] { return heldObject(listElement(ref, index)); });
        return object;
    }

    Scene& scene_;
    SceneObject* parent_ = nullptr;  // null: the scene's roots
    FieldLog* fields_ = nullptr;
};

}  // namespace velquora
