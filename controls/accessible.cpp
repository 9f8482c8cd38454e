/*
 * Makes the button arrays and the knob, which Qt's accessibility layer cannot look into by itself,
 * readable and operable through it. controlsFactory gives each control its interface, and an
 * array's interface makes one child for each button when asked. Captions are kept in a property of
 * the array, apart from the interfaces. Painting reports through btnPainted, which stores the
 * caption and, while someone listens, lets the array's interface send events for what changed. In
 * the other direction, a press becomes mouse events to the array and a new value becomes a knob
 * position.
 */
#include "accessible.h"

#include "btnarray.h"
#include "rotationbtn.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ordano {

namespace {

const char* const captionsProperty = "ordanoBtnCaptions";

// One button of an array: no widget of its own.
class TAccessibleBtn : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Both pointers are borrowed. The parent registers this object and deletes it in its own
    // destructor.
    TAccessibleBtn(TBtnArray* array, std::uint8_t nr, QAccessibleInterface* parent)
        : array_(array), nr_(nr), parent_(parent) {}

    bool isValid() const override { return array_ != nullptr; }
    // With no QObject behind a button, Qt cannot look its interface up by object; the array's
    // interface finds it by registered id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only the name is answered. A button beyond the end of the caption list has an empty name:
    // with 3 captions, button 3 has none.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        const QStringList c = btnCaptions(array_);
        return nr_ < c.size() ? c[nr_] : QString();
    }
    // GetBtnRect counts from the array's corner, while accessibility rectangles are in screen
    // coordinates. Left 10 and Right 42 give a width of 32.
    QRect rect() const override {
        const TRect r = array_->GetBtnRect(nr_);
        return QRect(array_->mapToGlobal(QPoint(r.Left, r.Top)),
                     QSize(r.Right - r.Left, r.Bottom - r.Top));
    }
    // Must agree with state(), which marks the same buttons, those that are not bkPush, as
    // checkable.
    QAccessible::Role role() const override {
        return array_->GetBtnKind(nr_) == bkPush ? QAccessible::Button : QAccessible::CheckBox;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const TBtnStatus st = array_->GetBtnStatus(nr_);
        s.disabled = !array_->isEnabled();
        // A button is out of sight by its own status or because the whole array is.
        s.invisible = st == stHidden || !array_->isVisible();
        s.pressed = st == stDown;
        if (array_->GetBtnKind(nr_) != bkPush) {
            s.checkable = true;
            s.checked = st == stDown;
        }
        s.hotTracked = array_->HotBtn() == nr_;
        return s;
    }

    // The cast matters: with two base classes the action part may lie at another address than the
    // object, and a void pointer cannot be adjusted later.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Pressed as the mouse would: down and up in the button's middle.
    void doAction(const QString& name) override {
        if (name != pressAction() || !array_->isEnabled()) return;
        const TRect r = array_->GetBtnRect(nr_);
        // Halved as floating point, so Left 10 and Right 41 give 25.5.
        const QPointF at((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
        const QPointF global = array_->mapToGlobal(at);
        // The array acts on the button the pointer moved over last.
        for (const QEvent::Type type :
             {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The first button argument is the one that caused the event, the second those held
            // afterwards: none and none for the move, left and left for the press, left and none
            // for the release.
            QMouseEvent e(
                type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent returns only after the event is handled, so the event can live on the
            // stack and the three arrive in order.
            QApplication::sendEvent(array_, &e);
        }
    }

  private:
    TBtnArray* array_;
    std::uint8_t nr_;
    QAccessibleInterface* parent_;
};

// Children are numbered as the array numbers its buttons. Each is made on first request and kept
// by id, so asking again returns the same interface.
class TAccessibleBtnArray : public QAccessibleWidget {
  public:
    explicit TAccessibleBtnArray(TBtnArray* a) : QAccessibleWidget(a, QAccessible::Grouping) {}
    ~TAccessibleBtnArray() override {
        // An id of 0 marks a child nobody asked for, so there is nothing to delete.
        for (const QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    TBtnArray* array() const { return static_cast<TBtnArray*>(widget()); }
    // Worked out anew on each call, so it follows a change of rows or columns; ids_ and down_ are
    // enlarged where they are used.
    int childCount() const override { return array()->Rows() * array()->Columns(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Grown before the reference below is taken, since a resize could move the elements. It
        // never shrinks, so ids of buttons no longer in the array stay until the destructor
        // deletes them.
        if (ids_.size() < static_cast<std::size_t>(childCount())) ids_.resize(childCount(), 0);
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) {
            auto* self = const_cast<TAccessibleBtnArray*>(this);
            id = QAccessible::registerAccessibleInterface(
                new TAccessibleBtn(array(), static_cast<std::uint8_t>(index), self));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Looks only among children already made and makes none.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < static_cast<int>(ids_.size()); ++i)
            if (ids_[static_cast<std::size_t>(i)] &&
                QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }
    // Takes screen coordinates, as rect() returns them, and makes any missing child on its way to
    // the first hit.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

    // Tells of a new caption or a changed state of one button.
    void painted(int nr, bool captionChanged) {
        if (nr < 0 || nr >= childCount()) return;
        QAccessibleInterface* btn = child(nr);
        if (captionChanged) {
            QAccessibleEvent e(btn, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        if (down_.size() < static_cast<std::size_t>(childCount())) down_.resize(childCount(), -1);
        const bool down = array()->GetBtnStatus(static_cast<std::uint8_t>(nr)) == stDown;
        std::int8_t& known = down_[static_cast<std::size_t>(nr)];
        // A repaint with the button still in the same position ends here, so no event is sent for
        // it.
        if (known == static_cast<std::int8_t>(down)) return;
        // The first paint only records the position, for there is no earlier one to differ from:
        // -1 to 0 is silent, 0 to 1 is told.
        const bool first = known < 0;
        known = down;
        if (first) return;
        // The event names which states changed, not their new values; a listener gets those from
        // state(). Only a checkable button has its checked state change along with pressed.
        QAccessible::State changed;
        changed.pressed = true;
        changed.checked = btn->state().checkable;
        QAccessibleStateChangeEvent e(btn, changed);
        QAccessible::updateAccessibility(&e);
    }

  private:
    // Mutable because child() is const but fills it on demand.
    mutable std::vector<QAccessible::Id> ids_;
    // Down as last told (-1: not yet known).
    std::vector<std::int8_t> down_;
};

class TAccessibleKnob : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TAccessibleKnob(TRotationBtn* k) : QAccessibleWidget(k, QAccessible::Slider) {}
    TRotationBtn* knob() const { return static_cast<TRotationBtn*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        // Other interfaces stay with the base class, so what QAccessibleWidget offers is not lost.
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(knob()->position());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return int(knob()->position()); }
    // Turned as a drag would turn it: the owner hears of the new step.
    void setCurrentValue(const QVariant& value) override {
        // Clamped before it is narrowed to 8 bits: with a maximum of 40, a value of 300 becomes
        // 40, where the cast alone would give 44.
        const int v = std::clamp(value.toInt(), 0, int(knob()->maximum()));
        // Setting the present position does not reach the owner's onChange.
        if (v == knob()->position()) return;
        knob()->setPosition(static_cast<std::uint8_t>(v));
        if (knob()->onChange) knob()->onChange(knob(), knob()->position());
    }
    QVariant maximumValue() const override { return int(knob()->maximum()); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

// Goes by the object's C++ type and ignores the class name. Null leaves any other object to Qt's
// other factories.
QAccessibleInterface* controlsFactory(const QString&, QObject* object) {
    if (auto* a = dynamic_cast<TBtnArray*>(object)) return new TAccessibleBtnArray(a);
    if (auto* k = dynamic_cast<TRotationBtn*>(object)) return new TAccessibleKnob(k);
    return nullptr;
}

} // namespace

void setBtnCaptions(TBtnArray* array, const QStringList& captions) {
    array->setProperty(captionsProperty, captions);
}

// An array whose captions were never set gives an empty list.
QStringList btnCaptions(const TBtnArray* array) {
    return array->property(captionsProperty).toStringList();
}

void setBtnCaption(TBtnArray* array, int nr, const QString& caption) {
    // The list is padded with empty captions up to nr: with 2 captions and nr 4, entries 2 and 3
    // become empty. nr must not be negative.
    QStringList c = btnCaptions(array);
    while (c.size() <= nr) c << QString();
    if (c[nr] == caption) return;
    c[nr] = caption;
    setBtnCaptions(array, c);
}

void btnPainted(TBtnArray* array, int nr, const QString& caption) {
    // Read before setBtnCaption overwrites the list, or no caption would ever count as changed. A
    // button's first caption counts as a change even when empty.
    const QStringList told = btnCaptions(array);
    const bool changed = nr >= told.size() || told[nr] != caption;
    // Stored even when nobody listens, so that assistive technology started later finds the
    // captions.
    setBtnCaption(array, nr, caption);
    // Asking for the interface makes one: only for a listener.
    if (!QAccessible::isActive()) return;
    if (auto* a = dynamic_cast<TAccessibleBtnArray*>(QAccessible::queryAccessibleInterface(array)))
        a->painted(nr, changed);
}

void installControlsAccessibility() {
    // Removing a factory that is not installed does nothing, so the first call needs no special
    // case.
    QAccessible::removeFactory(controlsFactory);
    QAccessible::installFactory(controlsFactory);
}

} // namespace ordano
