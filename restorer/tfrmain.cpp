/*
 * Fills two lists from a backup folder, remembers the copy chosen there as a full path, and swaps
 * it with the live database on request. The row number ties everything together: row n of the name
 * list, row n of the date list and entry n of m_found are the same file, so the three are always
 * refilled together. A radio button sets the folder and refills them; a click, an arrow key or a
 * double click sets m_chosen. The replacement works from m_chosen alone, not from what is selected
 * at that moment.
 */
#include "restorer/tfrmain.h"

#include "platform/platform.h"
#include "restorer/access.h"
#include "shell/hintwindow.h"
#include "ui/centre.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace restorer {

namespace {

QString foundText(qsizetype count)
{
    return QStringLiteral(" พบข้อมูลจำนวน.") + QString::number(count) + QStringLiteral("รายการ");
}

// The two lists scroll as one, so that a name and its date stay side by side.
void scrollTogether(QListWidget* a, QListWidget* b)
{
    // The two connections form a loop that ends by itself: setValue emits valueChanged only when
    // the value really changes, so the echo from the other list stops there.
    QObject::connect(a->verticalScrollBar(), &QScrollBar::valueChanged, b->verticalScrollBar(), &QScrollBar::setValue);
    QObject::connect(b->verticalScrollBar(), &QScrollBar::valueChanged, a->verticalScrollBar(), &QScrollBar::setValue);
}

} // namespace

QString fileTimeText(const QDateTime& time) { return QLocale().toString(time, QLocale::ShortFormat); }

TfrMain::TfrMain() : QWidget(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window deletes itself once closed, so it must be created with new and not used after its
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("แสดงข้อมูลสำรอง2023"));

    GroupBox1 = new QGroupBox(QStringLiteral("เลือกข้อมูลสำรอง"), this);
    GroupBox1->setToolTip(QStringLiteral("เลือกแหล่งข้อมูล"));
    RadioButton1 = new QRadioButton(QStringLiteral("dbbackup"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("dbautotime"), GroupBox1);
    RadioButton3 = new QRadioButton(QStringLiteral("dbcompact"), GroupBox1);
    RadioButton4 = new QRadioButton(QStringLiteral("lastdb"), GroupBox1);
    RadioButton1->setChecked(true);
    auto* radios = new QVBoxLayout(GroupBox1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        radios->addWidget(r);
        // clicked comes from the user and not from setChecked, so checking RadioButton1 above
        // lists nothing yet. A click on the button already checked lists its folder again.
        connect(r, &QRadioButton::clicked, this, [this, r] { RadioButtonClick(r); });
    }

    // These three fields have no signal of their own: they are read when RefreshBackupList next
    // runs, and chooseFolder overwrites the folder first.
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(QStringLiteral("*.mde"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Include subfolders"), this);
    auto* search = new QFormLayout;
    search->addRow(QStringLiteral("directory"), Edit1);
    search->addRow(QStringLiteral("ชนิดข้อมูล"), Edit2);
    search->addRow(QString(), CheckBox1);

    ListBox1 = new QListWidget(this);
    ListBox1->setToolTip(QStringLiteral("ให้ดับเบิ้ลคลิ๊กที่ข้อมูลเพื่อคืนค่า"));
    ListBox2 = new QListWidget(this);
    // Keeps the keyboard out of the dates, so that the arrow keys move through the names, where a
    // choice is made.
    ListBox2->setFocusPolicy(Qt::NoFocus);
    scrollTogether(ListBox1, ListBox2);
    // A mouse click on a new row reaches ListBox1Click twice, here and through the selection
    // change below, so that method must stay harmless when repeated. This connection is what
    // serves a click on a row already selected.
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrMain::ListBox1Click);
    // A choice by the arrow keys chooses too; the focus alone, which makes a row current, does not.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!ListBox1->selectedItems().isEmpty())
            ListBox1Click();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrMain::ListBox1DblClick);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("ชื่อข้อมูล"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("เวลาที่สร้าง"), this), 0, 1);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lists->addWidget(picture, 1, 2);

    lblNumberFound = new QLabel(foundText(0), this);
    lblFile = new QLabel(this);
    lblName = new QLabel(QStringLiteral("ชื่อข้อมูล"), this);
    lblSize = new QLabel(QStringLiteral("ขนาด"), this);
    lblModified = new QLabel(QStringLiteral("สร้างเมื่อ"), this);
    for (QLabel* l : {lblFile, lblName, lblSize, lblModified})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BitBtn1 = new QPushButton(QStringLiteral("แทนที่ฐานข้อมูล"), this);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrMain::BitBtn1Click);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1);
    top->addLayout(search, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(lblNumberFound);
    layout->addWidget(lblFile);
    layout->addWidget(lblName);
    layout->addWidget(lblSize);
    layout->addWidget(lblModified);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);

    FormCreate();
    resize(640, 520);
    setFixedSize(size());
    ui::centreOnScreen(this);
}

// Runs at the end of the constructor, since the first show already needs m_programFolder to build
// the folder it lists.
void TfrMain::FormCreate()
{
    shell::TMyHintWindow::install();
    m_programFolder = programFolderPath();
}

void TfrMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come again, for instance when the window is restored after being minimised.
    // Without the flag each one would throw the user back to dbbackup.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrMain::FormShow() { chooseFolder(QStringLiteral("dbbackup")); }

// The caption of the button is also the name of the folder, so changing or translating a caption
// changes where the copies are looked for.
void TfrMain::RadioButtonClick(QRadioButton* button) { chooseFolder(button->text()); }

void TfrMain::chooseFolder(const QString& caption)
{
    // m_programFolder ends with "/", so "C:/book/" and "dbcompact" give "C:/book/dbcompact".
    Edit1->setText(m_programFolder + caption);
    RefreshBackupList();
}

void TfrMain::RefreshBackupList()
{
    // The chosen copy and its details stay until another entry is clicked.
    ListBox1->clear();
    ListBox2->clear();
    // SearchFiles only appends, so the results of the last search must go first.
    m_found.clear();
    SearchFiles(Edit1->text(), Edit2->text(), CheckBox1->isChecked(), m_found);
    // Neither list is sorted afterwards, which keeps the rows in step with m_found. With
    // subfolders the same name can appear twice; the row, not the text, tells which file is meant.
    for (const FoundFile& f : m_found) {
        ListBox1->addItem(f.name);
        ListBox2->addItem(fileTimeText(f.modified));
    }
    lblNumberFound->setText(foundText(m_found.size()));
}

void TfrMain::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    // currentRow is -1 when no row is current; the upper bound guards the access to m_found.
    if (row < 0 || row >= m_found.size())
        return;
    const FoundFile& f = m_found.at(row);
    m_chosen = f.folder + f.name;
    // Size and time are read from the disk again, so a file changed since the listing shows its
    // present values here while the date list keeps the older one.
    const QFileInfo info(m_chosen);
    if (info.isFile()) {
        lblFile->setText(m_chosen);
        lblName->setText(f.name);
        lblSize->setText(QString::number(info.size()) + QStringLiteral(" bytes"));
        lblModified->setText(fileTimeText(info.lastModified()));
    }
    ListBox2->setCurrentRow(row);
}

// Chooses the row first, so that the replacement cannot run on an earlier choice.
void TfrMain::ListBox1DblClick()
{
    ListBox1Click();
    BitBtn1Click();
}

// Goes from checks to writing in a fixed order: a copy is chosen, it is a sound book, the main
// program is closed; then come the user's optional copy, the compulsory R copy and the
// replacement. A step that returns early leaves the later ones undone.
void TfrMain::BitBtn1Click()
{
    platform::Dialogs& d = platform::dialogs();
    if (m_chosen.isEmpty()) {
        d.message(QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการก่อน"), platform::BoxKind::Information);
        return;
    }
    // Everything is checked before the first file is written.
    if (const QString fault = bookFault(m_chosen); !fault.isEmpty()) {
        d.message(QStringLiteral("ข้อมูลที่เลือกใช้แทนฐานข้อมูลไม่ได้\n"
                                 "The chosen copy is not a sound database of this program; nothing was replaced.\n") +
                      m_chosen + QStringLiteral("\n") + fault,
                  platform::BoxKind::Warning);
        return;
    }
    // A running main program keeps the replaced file open and would go on writing into it: its entries would be lost.
    const int running = platform::processes().countByName(QStringLiteral("quibrel.exe"));
    if (running > 0) {
        d.message(QStringLiteral("ปิดโปรแกรมQuibrelก่อนแทนที่ฐานข้อมูล\n"
                                 "The program quibrel is still running; close it before the database is replaced."),
                  platform::BoxKind::Warning);
        return;
    }
    if (running < 0)
        qWarning("the running programs cannot be counted; the replacement goes on");
    // Must follow the check for a running program, because liveState opens the live file for
    // writing and may roll back its journal. The one result serves both copies below, so that they
    // treat the file the same way.
    const LiveState state = liveState();
    // The answer decides only about this extra copy. No, an empty file name or a failed copy all
    // lead on to keepLiveFile, which has the say on whether the replacement may run.
    if (d.ask(QStringLiteral("คุณจะสำรองข้อมูลเดิมก่อนจะแทนที่ข้อมูลหรือไม่ ?"))) {
        QString name = d.saveFileName(QString(), QDir::currentPath(), QStringLiteral("mde (*.mde)"));
        if (!name.isEmpty()) {
            // "monday" becomes "monday.mde", while "monday.bak" keeps its own ending.
            if (QFileInfo(name).suffix().isEmpty())
                name += QStringLiteral(".mde");
            QString error;
            if (copyLiveFile(state, name, &error))
                d.message(QStringLiteral("สำรองฐานข้อมูลไปที่ ") + name + QStringLiteral("เรียบร้อย"),
                          platform::BoxKind::Information);
            else
                d.message(QStringLiteral("สำรองฐานข้อมูลไม่สำเร็จ\n") + name +
                              QStringLiteral("\n") + error,
                          platform::BoxKind::Error);
        }
    }
    // The failure has already been shown by keepLiveFile, so nothing is added here. A missing live
    // file passes, with no copy made.
    if (!keepLiveFile(state))
        return;
    QString error;
    if (!replaceLiveFile(m_chosen, &error)) {
        d.message(QStringLiteral("แทนที่ฐานข้อมูลไม่สำเร็จ\n"
                                 "The database was not replaced; the live file is as it was.\n") +
                      error,
                  platform::BoxKind::Error);
        return;
    }
    d.message(QStringLiteral("แทนที่ฐานข้อมูลสำเร็จ"), platform::BoxKind::Information);
    // The copy of the replaced file is one of the list's now.
    RefreshBackupList();
}

void TfrMain::closeEvent(QCloseEvent* e)
{
    // Runs at every close, whether or not a file was replaced. The result is not used: a failed
    // start has been shown, and the window closes all the same.
    startMainProgram();
    e->accept();
}

} // namespace restorer
