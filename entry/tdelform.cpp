/*
 * Lets the clerk choose which bets to delete, asks for confirmation and runs the deletion. The
 * window and the grid share one set of marks: the grid's picks come in through them and appear in
 * the captions, and Timer1 writes the chosen option back each second and repaints the grid.
 * Button1Click builds the deletion for the chosen option and hands it to run, which does the
 * checks and the safety copy first. Closing resets the marks at once, and Timer2 deletes the
 * window a second later.
 */
#include "entry/tdelform.h"

#include "entry/bookgrids.h"
#include "lan/transfer.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace entry {

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

void inform(const QString& text) { boxes().message(text, platform::BoxKind::Information); }

} // namespace

// Appends both counts to the done text, the processed rows first and the backup rows second: book
// 3 and entered 2 read as 3 and 2.
QString deletedText(const QString& done, const DeletedRows& deleted)
{
    return done + QStringLiteral(" (ข้อมูลประมวลผล %1 รายการ ข้อมูลสำรอง %2 รายการ)").arg(deleted.book).arg(deleted.entered);
}

// ---- the window -------------------------------------------------------------------------------------------------

Tdelform* Tdelform::instance() { return ui::SingleInstance<Tdelform>::instance(); }

// When a window is already open it is brought to the front and the grids passed in are not used;
// it keeps those it was made with.
Tdelform* Tdelform::open(BookGrids& grids)
{
    Tdelform* w = instance();
    if (!w)
        w = new Tdelform(grids);
    w->show();
    w->raise();
    return w;
}

Tdelform::Tdelform(BookGrids& grids)
    : QWidget(&grids, Qt::Window | Qt::WindowStaysOnTopHint), m_grids(&grids)
{
    setWindowTitle(QStringLiteral("เมนูลบข้อมูล"));
    auto* group = new QGroupBox(QStringLiteral("เลือกข้อมูลเพื่อลบทั้งข้อมูลประมวลผลและข้อมูลสำรอง"), this);
    r1 = new QRadioButton(group);
    r2 = new QRadioButton(group);
    r3 = new QRadioButton(group);
    r4 = new QRadioButton(group);
    auto* groupLayout = new QVBoxLayout(group);
    for (QRadioButton* r : {r1, r2, r3, r4})
        groupLayout->addWidget(r);
    Button1 = new QPushButton(QStringLiteral("ลบข้อมูล"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(Button1);
    r1->setChecked(true);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tdelform::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Tdelform::Timer2Timer);
    connect(Button1, &QPushButton::clicked, this, &Tdelform::Button1Click);
    // Centred on the desktop.
    adjustSize();
    ui::centreOnScreen(this);
    // Comes last, as it sets the captions and starts Timer1, which must both exist by then.
    FormCreate();
}

// The time of the grid's current row, read afresh on each call. The row is -1 when nothing is
// current, and the upper bound keeps out a row that the model no longer has; both give an empty
// text.
QString Tdelform::currentTi2() const
{
    if (!m_grids)
        return QString();
    const int row = m_grids->DBGrid1->currentIndex().row();
    return row >= 0 && row < m_grids->gridModel1->count() ? m_grids->gridModel1->at(row).ti2 : QString();
}

void Tdelform::FormCreate()
{
    GridMarks& s = m_grids->marks();
    s.DeleteRangeMarked = 0;
    // Tells the grid's side that the dialog is open; FormClose sets it back to 0.
    s.DeleteDialogOpen = 1;
    r1->setText(QStringLiteral("ลบเฉพาะเลข") + s.PickedRowNumber);
    r2->setText(QStringLiteral("ลบเลขทั้งหมดที่ป้อนเวลา") + currentTi2());
    r3->setText(QStringLiteral("ลบข้อมูลทั้งหมดเริ่มต้นจากเลข") + s.PickedRowNumber);
    r4->setText(QStringLiteral("ลบข้อมูลที่เริ่มต้นจากเลข") + s.RangeFirstNumber + QStringLiteral("ถึงเลข") +
                s.RangeSecondNumber);
    if (m_grids)
        m_grids->gridModel1->repaint();
    Timer1->start();
}

// Radio buttons in one group exclude each other, so at most one of the four marks is 1 after a
// tick. The captions are rebuilt each time because the clerk can pick other rows in the grid while
// the window is open.
void Tdelform::Timer1Timer()
{
    GridMarks& s = m_grids->marks();
    s.DeleteOneRowMarked = r1->isChecked() ? 1 : 0;
    s.DeleteByTimeMarked = r2->isChecked() ? 1 : 0;
    s.DeleteToEndMarked = r3->isChecked() ? 1 : 0;
    s.DeleteRangeMarked = r4->isChecked() ? 1 : 0;
    const QString ti2 = currentTi2();
    r1->setText(QStringLiteral("ลบเฉพาะเลข") + s.PickedRowNumber);
    r2->setText(QStringLiteral("ลบเลขทั้งหมดที่ป้อนเวลา") + ti2);
    r3->setText(QStringLiteral("ลบข้อมูลที่เริ่มต้นจากเลข") + s.PickedRowNumber + QStringLiteral("ถึงเลขสุดท้าย"));
    r4->setText(QStringLiteral("ลบข้อมูลที่เริ่มต้นจากเลข") + s.RangeFirstNumber + QStringLiteral("ถึงเลข") +
                s.RangeSecondNumber);
    r2->setVisible(ti2 != QLatin1String("yy"));
    if (m_grids)
        m_grids->gridModel1->repaint();
}

// Takes record numbers, which count from 1, with both ends included, and cuts them to the rows the
// grid has. From 3 to 9 in a grid of 5 rows gives records 3, 4 and 5, at model indexes 2 to 4. A
// start beyond the end gives no rows.
QVector<BetGridRow> Tdelform::gridRows(int from, int to) const
{
    QVector<BetGridRow> rows;
    if (!m_grids)
        return rows;
    const int count = m_grids->gridModel1->count();
    for (int recNo = std::max(from, 1); recNo <= std::min(to, count); ++recNo)
        rows.append(m_grids->gridModel1->at(recNo - 1));
    return rows;
}

// Runs one deletion behind its guards and returns true only when it went through; the caller reads
// the counts in deleted only then. A database error is shown here, so callers add no message of
// their own after false.
bool Tdelform::run(const std::function<DeletedRows(const std::shared_ptr<db::Connection>&)>& deletion, DeletedRows* deleted)
{
    if (!m_grids)
        return false;
    // The rows a LAN transfer sends leave this book when it ends: one deleted meanwhile would be on the server all
    // the same.
    if (lan::transfer::state().running) {
        boxes().message(QStringLiteral("กำลังถ่ายโอนข้อมูล กรุณาลบข้อมูลเมื่อการถ่ายโอนเสร็จแล้ว"), platform::BoxKind::Warning);
        return false;
    }
    try {
        // Opened before the copy is made, because the connection names the file to be copied. If
        // the copy does not succeed, the deletion is not started.
        auto bets = m_grids->store().betConnection();
        // The way back, made of the file the deletion changes.
        if (!shell::PreOperationCopy(QStringLiteral("D"), bets->filePath()))
            return false;
        *deleted = deletion(bets);
        return true;
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
}

// The branches differ in what they delete, but a refused, cancelled or failed attempt runs on to
// the same reset at the end, so another try needs the window opened again.
void Tdelform::Button1Click()
{
    GridMarks& s = m_grids->marks();
    const bool lanClient = m_grids && m_grids->onLanClient();
    DeletedRows deleted;
    // Record number 0 means that nothing was picked. The range needs both its ends and a picked
    // row.
    if (r4->isChecked() && (s.PickedRowRecNo == 0 || s.RangeFirstRecNo == 0 || s.RangeSecondRecNo == 0)) {
        inform(QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการลบ"));
        if (m_grids)
            m_grids->gridPages->setCurrentWidget(m_grids->TabSheet1);
    } else if (r1->isChecked()) {
        // Copied before the question is asked, so the number the clerk confirms is the number
        // deleted, even if the picks change while the box is open.
        const QString num = s.PickedRowNumber, kind = s.PickedRowKind, ti2 = currentTi2();
        if (!boxes().ask(QStringLiteral("คุณจะลบเลข") + num + QStringLiteral("หรือไม่ ?")))
            inform(QStringLiteral("ยกเลิกการลบเลข") + num);
        else if (run([&](const auto& c) { return deleteNumberOfEntry(c, num, ti2, kind); }, &deleted))
            inform(deletedText(QStringLiteral("ลบเลข") + num + QStringLiteral("เรียบร้อย"), deleted));
    } else if (r2->isChecked()) {
        const QString ti2 = currentTi2();
        if (!boxes().ask(QStringLiteral("คุณจะลบข้อมูลเลขที่ป้อนเวลา") + ti2 + QStringLiteral("หรือไม่ ?"))) {
            inform(QStringLiteral("ยกเลิกการลบข้อมูลเลขที่ป้อนเวลา") + ti2);
        } else if (run([&](const auto& c) { return deleteEntryTime(c, ti2); }, &deleted)) {
            inform(deletedText(QStringLiteral("ลบข้อมูลเรียบร้อย"), deleted));
            s.DeleteByTimeMarked = 0;
        }
    } else if (r3->isChecked()) {
        const QString num = s.PickedRowNumber;
        if (!boxes().ask(QStringLiteral("คุณจะลบข้อมูลการป้อนที่เริ่มจากเลข") + num + QStringLiteral("หรือไม่ ?"))) {
            inform(QStringLiteral("ยกเลิกการลบข้อมูลการป้อนที่เริ่มจากเลข") + num);
        } else {
            // Runs from the picked record through the last one in the grid: record 48 of 50 gives
            // 48, 49 and 50.
            const QVector<BetGridRow> rows = gridRows(s.PickedRowRecNo, m_grids ? m_grids->gridModel1->count() : 0);
            if (run([&](const auto& c) { return deleteBookRows(c, rows, !lanClient); }, &deleted)) {
                inform(deletedText(QStringLiteral("ลบข้อมูลเรียบร้อย"), deleted));
                s.DeleteToEndMarked = 0;
            }
        }
    } else if (r4->isChecked()) {
        s.DeleteRangeMarked = 1;
        // The first end is the later row.
        if (s.RangeFirstRecNo < s.RangeSecondRecNo) {
            // The numbers are swapped together with the records, so each end keeps its own number.
            // Ends at 3 and 7 become 7 and 3, and the text and gridRows below can count on the
            // second end being the earlier row.
            std::swap(s.RangeFirstRecNo, s.RangeSecondRecNo);
            std::swap(s.RangeFirstNumber, s.RangeSecondNumber);
        }
        // Both ends are included: records 7 and 3 give 7 + 1 - 3 = 5 rows.
        const int n = s.RangeFirstRecNo + 1 - s.RangeSecondRecNo;
        const QString range = s.RangeSecondNumber + QStringLiteral("ถึงเลข") + s.RangeFirstNumber;
        if (!boxes().ask(QStringLiteral("คุณจะลบข้อมูลการป้อนที่เริ่มจากเลข") + range + QStringLiteral("จำนวน") +
                         QString::number(n) + QStringLiteral("ข้อมูลหรือไม่ ?"))) {
            inform(QStringLiteral("ยกเลิกการลบข้อมูลการป้อนที่เริ่มจากเลข") + range);
        } else {
            const QVector<BetGridRow> rows = gridRows(s.RangeSecondRecNo, s.RangeFirstRecNo);
            if (run([&](const auto& c) { return deleteBookRows(c, rows, !lanClient); }, &deleted)) {
                inform(deletedText(QStringLiteral("ลบข้อมูลการป้อนที่เริ่มจากเลข") + range + QStringLiteral("จำนวน") +
                                       QString::number(n) + QStringLiteral("ข้อมูลเรียบร้อย"),
                                   deleted));
                s.DeleteRangeMarked = 0;
            }
        }
    }
    // One deletion per opening; the picks start afresh.
    s.PickedRowRecNo = s.RangeFirstRecNo = s.RangeSecondRecNo = 0;
    s.RangeFirstNumber.clear();
    s.RangeSecondNumber.clear();
    s.MarkedRowRecNo = 5000;
    Button1->setEnabled(false);
    // Sent after each of the paths above, a cancelled one included, so it means that the attempt
    // is over and not that rows are gone.
    if (m_grids)
        emit m_grids->rowsDeleted();
}


void Tdelform::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void Tdelform::FormClose()
{
    GridMarks& s = m_grids->marks();
    s.DeleteDialogOpen = 0;
    // Cleared before the repaint below, so the grid is drawn without deletion marks.
    s.DeleteOneRowMarked = s.DeleteByTimeMarked = s.DeleteToEndMarked = s.DeleteRangeMarked = 0;
    if (m_grids) {
        m_grids->gridModel1->repaint();
        emit m_grids->deleteDialogClosed();
    }
    // A further tick would set the marks again while the closed window waits to be deleted.
    Timer1->stop();
    // A click in the grid from now on opens a new dialog.
    m_instance.release();
    // The window does not delete itself on close, so this timer does it.
    Timer2->start();
}

void Tdelform::Timer2Timer()
{
    // The timer repeats, so it is stopped first. deleteLater leaves the deletion to the event
    // loop, after this slot has returned.
    Timer2->stop();
    deleteLater();
}

} // namespace entry
