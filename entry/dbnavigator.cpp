/*
 * Builds a strip of buttons from one table and passes each click on as a signal carrying the
 * button's id, without touching any row itself. It keeps no row position or editing state, so its
 * owner has to call updateButtons whenever either changes. The table also sets the left-to-right
 * order in resizeEvent.
 */
#include "entry/dbnavigator.h"

#include <QPushButton>

namespace entry {

namespace {

struct ButtonInfo {
    DBNavigator::Button button;
    const char* name;
    const char* glyph;
    const char* hint;
};

// In the order the navigator shows them.
constexpr ButtonInfo kButtons[] = {
    {DBNavigator::First, "First", "|<", "แรกสุด"},   {DBNavigator::Prior, "Prior", "<", "ก่อนหน้า"},
    {DBNavigator::Next, "Next", ">", "ถัดไป"},       {DBNavigator::Last, "Last", ">|", "ล่าสุด"},
    {DBNavigator::Delete, "Delete", "-", "ลบ"},      {DBNavigator::Edit, "Edit", "^", "แก้ไข"},
    {DBNavigator::Post, "Post", "v", "บันทึก"},      {DBNavigator::Cancel, "Cancel", "x", "ยกเลิกการแก้ไข"},
};

} // namespace

DBNavigator::DBNavigator(QWidget* parent, bool withDelete) : QFrame(parent)
{
    for (const ButtonInfo& info : kButtons) {
        // The slot in m_buttons stays null, which updateButtons and resizeEvent test before using
        // it.
        if (info.button == Delete && !withDelete)
            continue;
        auto* b = new QPushButton(QString::fromLatin1(info.glyph), this);
        b->setObjectName(QString::fromLatin1(info.name));
        b->setToolTip(QString::fromUtf8(info.hint));
        // The grid keeps the focus, as it does under a data-aware navigator.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, button = info.button] { emit clicked(button); });
        m_buttons[info.button] = b;
    }
    // No rows and no current row: all buttons start disabled until the owner reports its grid.
    updateButtons(0, -1, false);
}

void DBNavigator::updateButtons(int rowCount, int current, bool editing, bool rowsBefore, bool rowsAfter)
{
    const bool browsing = !editing;
    const bool onRow = current >= 0 && current < rowCount;
    // On the first row of a later page current is 0, yet rowsBefore keeps First and Prior enabled.
    // With 200 rows and current 199, only rowsAfter enables Next and Last. An empty grid enables
    // none of them, because onRow is required too.
    const bool back = current > 0 || rowsBefore, on = current < rowCount - 1 || rowsAfter;
    m_buttons[First]->setEnabled(browsing && onRow && back);
    m_buttons[Prior]->setEnabled(browsing && onRow && back);
    m_buttons[Next]->setEnabled(browsing && onRow && on);
    m_buttons[Last]->setEnabled(browsing && onRow && on);
    if (m_buttons[Delete])
        m_buttons[Delete]->setEnabled(browsing && onRow);
    m_buttons[Edit]->setEnabled(browsing && onRow);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
}

void DBNavigator::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    int shown = 0;
    for (QPushButton* b : m_buttons)
        shown += b ? 1 : 0;
    // Whole pixels: a width of 240 gives 8 buttons 30 each, but 7 buttons 34 each with 2 pixels
    // left over at the right.
    const int bw = width() / shown;
    int x = 0;
    for (const ButtonInfo& info : kButtons)
        if (QPushButton* b = m_buttons[info.button]) {
            b->setGeometry(x, 0, bw, height());
            x += bw;
        }
}

} // namespace entry
