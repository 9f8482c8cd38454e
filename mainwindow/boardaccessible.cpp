/*
 * Presents the painted board to Qt's accessibility layer as a table, since its cells are no
 * widgets. boardFactory makes a TAccessibleBoard for the board widget, which makes cell interfaces
 * on demand; these read the game back through it. The functions at the end fetch that interface
 * while someone listens and let it compare the game with a snapshot of what was last told, sending
 * events for the differences. Queries and comparisons both take their wording from boardCellText,
 * so an announced change matches what is read afterwards.
 */
#include "boardaccessible.h"

#include "accessible.h"
#include "direction.h"
#include "tform1.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace ordano {

namespace {

// Looks the text up under "board", the context in which the tables below mark their strings; under
// another context their translations would not be found.
QString tr(const char* text) {
    return QCoreApplication::translate("board", text);
}

// The forms of a cell holding a number, by its source.
const char* const numberForms[] = {
    QT_TRANSLATE_NOOP("board", "%1, %2, given"),
    QT_TRANSLATE_NOOP("board", "%1, %2, placed"),
    QT_TRANSLATE_NOOP("board", "%1, %2, computer"),
};
// Index 0 is less, 1 is greater. The leading comma is part of the text because it is appended to a
// finished cell text.
const char* const markForms[] = {
    QT_TRANSLATE_NOOP("board", ", less than %1"),
    QT_TRANSLATE_NOOP("board", ", greater than %1"),
};

QString name(int col, int row) {
    return QString::fromStdString(cellName(col, row));
}

} // namespace

// col and row count from 1. The number, the empty state or the options come first, then the marks:
// a given 4 in row 2, column 3 reads "B3, 4, given", followed by ", less than B4" if the mark to
// its right says so.
QString boardCellText(const TPuzzle& p, int col, int row, bool optionsShown) {
    const TCell& x = p.cell(col, row);
    QString text;
    if (!x.isEmpty()) {
        // The source picks the form; a value above 2 takes the last one, so the index cannot run
        // past the table.
        text =
            tr(numberForms[std::min<int>(x.source, 2)]).arg(name(col, row)).arg(bitToNum(x.number));
    } else if (!optionsShown) {
        text = QCoreApplication::translate("board", "%1, empty").arg(name(col, row));
    } else if (x.options == 0) {
        text = QCoreApplication::translate("board", "%1, no options").arg(name(col, row));
    } else {
        QStringList numbers;
        // The options are a bit set, read in rising order up to the grid size: the bits of 1, 2
        // and 4 give "1 2 4".
        for (int n = 1; n <= p.gridSize; ++n)
            if (x.options & numToBit(n)) numbers << QString::number(n);
        text = QCoreApplication::translate("board", "%1, options %2")
                   .arg(name(col, row), numbers.join(' '));
    }
    // The marks on all four sides, read from this cell.
    struct TSide {
        int dc, dr;
    };
    // Right, down, left, up: the order in which the marks are read out.
    for (const TSide s : {TSide{1, 0}, TSide{0, 1}, TSide{-1, 0}, TSide{0, -1}}) {
        const int c = col + s.dc, r = row + s.dr;
        // At the border there is no neighbour; this check also keeps p.cell below within the grid.
        if (c < 1 || r < 1 || c > p.gridSize || r > p.gridSize) continue;
        const bool forward = s.dc > 0 || s.dr > 0;
        // A mark is stored once, in the cell to its left or above it. Looking right or down that
        // is this cell, looking left or up it is the neighbour.
        const TCell& owner = forward ? x : p.cell(c, r);
        const TRelation m = s.dc != 0 ? owner.rightMark : owner.downMark;
        if (!isMark(m)) continue;
        // The mark tells how its owner compares with the cell after it, so it turns round when
        // seen from that other cell. With rlLess between B2 and B3, B2 looks forward and reads
        // "less than B3"; B3 looks back and reads "greater than B2".
        const bool less = (m == rlLess) == forward;
        text += tr(markForms[less ? 0 : 1]).arg(name(c, r));
    }
    return text;
}

namespace {

class TAccessibleBoard;

// One place of the table. It stores nothing but its position and its board, so an answer comes
// from the game as it is at that moment. It must not outlive the board it points to.
class TAccessibleCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    TAccessibleCell(TAccessibleBoard* board, int col, int row)
        : board_(board), col_(col), row_(row) {}

    bool isValid() const override;
    // The cell is painted, not a QObject, so Qt can find it only through the id it was registered
    // under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    // The cast moves the pointer to the second base class. Returned as a plain this, the void*
    // would be taken for the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The game counts columns and rows from 1, Qt's table interface from 0.
    int columnIndex() const override { return col_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

  private:
    TAccessibleBoard* board_;
    int col_, row_;
};

// The table interface of the board widget. It holds the ids of the cells made so far and the
// snapshot of texts, size and cursor last told, against which cellsDrawn and cursorShown decide
// what to send.
class TAccessibleBoard : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    TAccessibleBoard(TBoardBox* box, TForm1* form)
        : QAccessibleWidget(box, QAccessible::Table), form_(form) {
        // Whoever asked for it reads the board as it is now.
        remember();
    }
    // Registered cells belong to Qt's cache and point back to this board, so they have to go with
    // it. An id of 0 is a place nobody asked for.
    ~TAccessibleBoard() override {
        for (const QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    TForm1* form() const { return form_; }
    QWidget* box() const { return widget(); }
    // Read from the game at each call, so the counts and bounds built on it follow a change of
    // grid size at once.
    int size() const { return form_->flow.puzzle().gridSize; }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        // One arg fills both places of %1: size 5 gives "board, 5 x 5".
        if (t == QAccessible::Name)
            return QCoreApplication::translate("board", "board, %1 x %1").arg(size());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return size() * size(); }
    // Children run row by row: at size 5, index 7 is row 1, column 2, counted from 0.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / size(), index % size());
    }
    // Comparing pointers works because cellAt returns the same interface for a place once it is
    // registered. The search makes the cells it passes if they do not exist yet.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // x and y are screen coordinates, as rect() gives them. A point that lies in no cell's
    // rectangle finds nothing.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

    // ---- table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The cells keep one interface per place of the largest board.
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Callers rely on null here: a cursor place of 0, meaning no cursor, arrives as -1.
        if (row < 0 || column < 0 || row >= size() || column >= size()) return nullptr;
        // The row step is maxSize, not size(), so a place keeps its slot when the grid size
        // changes. With size() an old id would turn up under another place.
        const std::size_t i = static_cast<std::size_t>(row * maxSize + column);
        // Filled on first use, which is why ids_ is mutable; 0 marks a cell not made yet.
        if (ids_.empty()) ids_.resize(maxSize * maxSize, 0);
        if (!ids_[i]) {
            auto* self = const_cast<TAccessibleBoard*>(this);
            // Registering hands the cell to Qt, which keeps it until the destructor deletes it by
            // this id.
            ids_[i] = QAccessible::registerAccessibleInterface(
                new TAccessibleCell(self, column + 1, row + 1));
        }
        return QAccessible::accessibleInterface(ids_[i]);
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        const auto& f = form_->flow;
        if (f.cursorRow() == 0) return {};
        return {cellAt(f.cursorRow() - 1, f.cursorCol() - 1)};
    }
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString(QChar(rowLetter(row + 1))); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return size(); }
    int rowCount() const override { return size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The selection is the cursor's one cell, so requests to select whole rows or columns are
    // refused.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The cursor's cell holds the focus for assistive technology while the
    // window is active and the keyboard focus is on the window or the board,
    // or where it was when a key last moved the cursor: the other controls
    // leave the keys to the board.
    bool cursorFocused() const {
        if (!form_->isActiveWindow()) return false;
        const QWidget* f = QApplication::focusWidget();
        return !f || f == form_ || f == box() || f == focusAtMove_;
    }

    // Sends what changed in the texts since the snapshot. A new size is told as a whole, by name
    // and children, and ends there, since the old texts belong to another grid.
    void cellsDrawn() {
        if (size() != toldSize_) {
            // The snapshot is renewed before the events go out. It takes the cursor's place too,
            // so a following cursorShown reports only a move made after this.
            remember();
            // The board's name contains its size, so it has changed as well.
            QAccessibleEvent name(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
            QAccessibleEvent children(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&children);
            return;
        }
        for (int row = 0; row < toldSize_; ++row)
            for (int col = 0; col < toldSize_; ++col) {
                QString& told = told_[static_cast<std::size_t>(row * maxSize + col)];
                const QString text = cellText(row, col);
                if (told == text) continue;
                // Stored before the event is sent, so a redraw during its handling would not send
                // the same change again.
                told = text;
                QAccessibleEvent e(cellAt(row, col), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
    }

    // Moves the selection from the place last told to the cursor's place now, and the focus with
    // it in an active window. An unmoved cursor sends nothing.
    void cursorShown() {
        const TGameFlow& f = form_->flow;
        const int col = f.cursorCol(), row = f.cursorRow();
        if (col == toldCol_ && row == toldRow_) return;
        // Null when there was no cursor before, or when its old place lies outside the present
        // grid.
        if (QAccessibleInterface* old = cellAt(toldRow_ - 1, toldCol_ - 1)) {
            QAccessibleEvent e(old, QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&e);
        }
        // Set before focusCursor, which takes its cell from these two.
        toldCol_ = col;
        toldRow_ = row;
        QAccessibleInterface* cell = cellAt(row - 1, col - 1);
        // The cursor is gone: the removal above is all there is to tell.
        if (!cell) return;
        QAccessibleEvent selected(cell, QAccessible::SelectionAdd);
        QAccessible::updateAccessibility(&selected);
        // In an inactive window a focus event would draw attention away from the window the user
        // is in.
        if (form_->isActiveWindow()) focusCursor();
    }

    // Reports the cell last told as the cursor's, not the game's current one. cursorShown calls it
    // after a move, boardFocused when the board takes the keyboard focus.
    void focusCursor() {
        QAccessibleInterface* cell = cellAt(toldRow_ - 1, toldCol_ - 1);
        if (!cell) return;
        // Noted before the event, so that a listener asking for the cell's state in reply finds it
        // focused even while another control has the keyboard focus.
        focusAtMove_ = QApplication::focusWidget();
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

  private:
    QString cellText(int row, int column) const {
        const TGameFlow& f = form_->flow;
        return boardCellText(f.puzzle(), column + 1, row + 1, f.optionsShown());
    }
    // Takes the present texts, size and cursor as told, without sending events. The table has room
    // for the largest board and uses the same index as ids_; places outside the grid stay empty.
    void remember() {
        toldSize_ = size();
        told_.assign(static_cast<std::size_t>(maxSize * maxSize), QString());
        for (int row = 0; row < toldSize_; ++row)
            for (int col = 0; col < toldSize_; ++col)
                told_[static_cast<std::size_t>(row * maxSize + col)] = cellText(row, col);
        toldCol_ = form_->flow.cursorCol();
        toldRow_ = form_->flow.cursorRow();
    }

    TForm1* form_;
    mutable std::vector<QAccessible::Id> ids_;
    // What assistive technology was told last.
    int toldSize_ = 0;
    std::vector<QString> told_;
    // Both count from 1; 0 is no cursor.
    int toldCol_ = 0, toldRow_ = 0;
    // The keyboard focus when the cursor last moved in the active window.
    QPointer<QWidget> focusAtMove_;
};

// A cell stays registered when the grid shrinks: going from size 5 to 4, those in column 5 become
// invalid, and they are valid again once the grid grows back.
bool TAccessibleCell::isValid() const {
    return col_ <= board_->size() && row_ <= board_->size();
}
QWindow* TAccessibleCell::window() const {
    return board_->window();
}
QAccessibleInterface* TAccessibleCell::parent() const {
    return board_;
}
QAccessibleInterface* TAccessibleCell::table() const {
    return board_;
}
QString TAccessibleCell::text(QAccessible::Text t) const {
    // Nothing but the name is offered. A place outside the grid must stop here, before
    // boardCellText reads the puzzle.
    if (t != QAccessible::Name || !isValid()) return {};
    const TGameFlow& f = board_->form()->flow;
    return boardCellText(f.puzzle(), col_, row_, f.optionsShown());
}
QRect TAccessibleCell::rect() const {
    const TRect r = cellRect(col_, row_);
    const QWidget* box = board_->box();
    // cellRect counts from the board widget's corner; Qt expects screen coordinates.
    return QRect(box->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.width(), r.height()));
}
bool TAccessibleCell::isSelected() const {
    const TGameFlow& f = board_->form()->flow;
    return f.cursorCol() == col_ && f.cursorRow() == row_;
}
// Only the cursor's cell can be focused, and cursorFocused decides whether it is. Places outside
// the grid report themselves invisible.
QAccessible::State TAccessibleCell::state() const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = s.selected && board_->cursorFocused();
    s.invisible = !isValid();
    return s;
}

// Null tells Qt that this factory does not know the object, so it goes on to others. A board gets
// its interface only as a direct child of a TForm1, from which the game is read.
QAccessibleInterface* boardFactory(const QString&, QObject* object) {
    // A window, read with its title, not a pane.
    if (auto* form = dynamic_cast<TForm1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    auto* box = dynamic_cast<TBoardBox*>(object);
    if (!box) return nullptr;
    auto* form = dynamic_cast<TForm1*>(box->parentWidget());
    return form ? new TAccessibleBoard(box, form) : nullptr;
}

TAccessibleBoard* listeningBoard(TBoardBox* box) {
    // Asking for the interface makes one: only for a listener.
    if (!QAccessible::isActive()) return nullptr;
    // Null as well when Qt already holds an interface of another kind for the box; the callers
    // then send nothing.
    return dynamic_cast<TAccessibleBoard*>(QAccessible::queryAccessibleInterface(box));
}

} // namespace

// If this call is what makes the interface, its constructor has just taken the snapshot, so no
// differences are found and nothing is sent.
void boardCellsDrawn(TBoardBox* box) {
    if (TAccessibleBoard* board = listeningBoard(box)) board->cellsDrawn();
}

void boardCursorShown(TBoardBox* box) {
    if (TAccessibleBoard* board = listeningBoard(box)) board->cursorShown();
}

void boardFocused(TBoardBox* box) {
    // Without the keyboard focus on the box itself, a focus event would contradict where the keys
    // go.
    if (!box->hasFocus()) return;
    if (TAccessibleBoard* board = listeningBoard(box)) board->focusCursor();
}

void installBoardAccessibility() {
    installControlsAccessibility();
    // Removed first, so a second call does not list the factory twice. Qt asks the factory
    // installed last first, which puts this one ahead of those already in place.
    QAccessible::removeFactory(boardFactory);
    QAccessible::installFactory(boardFactory);
}

} // namespace ordano
