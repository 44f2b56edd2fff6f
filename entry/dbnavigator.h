#pragma once
// The navigator under a data grid: buttons that move the grid's current row and edit, post, cancel (and delete)
// it. The form does what each button means for its grid; the navigator only shows which buttons apply.
#include <QFrame>
#include <array>

class QPushButton;

namespace entry {

class DBNavigator : public QFrame {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Delete, Edit, Post, Cancel, ButtonCount };

    // withDelete: the navigator also offers Delete.
    DBNavigator(QWidget* parent, bool withDelete);

    // nullptr for Delete on a navigator without it.
    QPushButton* button(Button b) const { return m_buttons[b]; }

    // What applies to a grid of rowCount rows whose current row is current (-1 none), browsing or editing:
    // moves and delete while browsing, post and cancel while editing. A grid that shows one page of a table moves
    // on to the rows before and after its page.
    void updateButtons(int rowCount, int current, bool editing, bool rowsBefore = false, bool rowsAfter = false);

signals:
    void clicked(entry::DBNavigator::Button b);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::array<QPushButton*, ButtonCount> m_buttons{};
};

} // namespace entry
