/*
 * Edits which buttons, captions, pages and start menu the bet entry form shows, and stores them in
 * the session's local database file. The lottery variant (with its head page box) and the tod
 * grouping are stored as soon as they change, while the other settings wait for Button1Click.
 * Loading has two stages: FormCreate reads the stored values during construction, and FormShow
 * applies the variant and the grouping at the first show. The toggle handlers also react to
 * changes made by code, so signal blockers stand where a box must follow a value without its
 * handler running.
 */
#include "shell/tmenusetup.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/entrymenustore.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Object names by button index. The last three break the sequence, since CheckBox8 to CheckBox11
// are the names of the page boxes.
const char* const kShownNames[10] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",  "CheckBox5",
                                     "CheckBox6", "CheckBox7", "CheckBox81", "CheckBox91", "CheckBox100"};

// Index i stands for start menu i + 1, the number that is stored, so the order of these texts must
// not change.
const char* const kStartMenus[10] = {"3ตัวชุด-กลุ่ม(F1)",      "3ตัวบน+โต๊ด(F2)",        "3ตัวล่าง-คู่โต๊ด(F3)",
                                     "2บนกลับ-3ตรงชุด(F4)",    "2ตัวล่าง+กลับ(F5)",      "วิ่ง-2ตัวบน+ล่าง(F6)",
                                     "รวมบน+โต๊ด+ล่าง(F7)",     "2ตัวบน+กลับ-ล่าง+กลับ(F8)", "บนAll In One(F9)",
                                     "รวมล่าง(F10)"};

// The index is both the button id in r2 and the stored lottery variant.
const char* const kVariants[3] = {"เลขกลุ่ม4,5ตัว", "เลขหัว2,3ตัว", "เลข2ตัวX"};

// Read by r2Click with the variant as index, so it must stay parallel to kVariants.
const char* const kVariantDone[3] = {"เปิดเมนูการป้อนเลขกลุ่มเรียบร้อย", "เปิดเมนูการป้อนเลขหัวเรียบร้อย",
                                     "เปิดเมนูการป้อนเลข2ตัวxเรียบร้อย"};

// The page captions of the entry form, in the order of the boxes CheckBox8 .. CheckBox11.
const char* const kPages[4] = {"ชุด", "หัว", "หุ้น", "ปกติ"};

} // namespace

void showMenuSetup(Tmain& main)
{
    // RecreateEntryForm also serves to make the first form, not just to replace one.
    if (!main.entryForm())
        main.RecreateEntryForm();
    ui::showOneWindow<Tmenusetup>(main.context(), nullptr);
}

Tmenusetup::Tmenusetup(db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตั้งค่าการแสดงเมนู"));

    auto* buttons = new QGroupBox(QStringLiteral("ปุ่มเมนูหน้าปกติ"), this);
    auto* buttonsLayout = new QGridLayout(buttons);
    for (int i = 0; i < 10; ++i) {
        shownBoxes[i] = new QCheckBox(QStringLiteral("F%1").arg(i + 1), buttons);
        shownBoxes[i]->setObjectName(QLatin1String(kShownNames[i]));
        captionEdits[i] = new QLineEdit(buttons);
        captionEdits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        buttonsLayout->addWidget(shownBoxes[i], i, 0);
        buttonsLayout->addWidget(captionEdits[i], i, 1);
    }

    auto* pages = new QGroupBox(QStringLiteral("หน้าเมนู"), this);
    auto* pagesLayout = new QVBoxLayout(pages);
    CheckBox8 = new QCheckBox(pages);
    CheckBox9 = new QCheckBox(pages);
    CheckBox10 = new QCheckBox(pages);
    CheckBox11 = new QCheckBox(pages);
    // Numbers the object names 8 to 11 in the order of the list below.
    int n = 8;
    for (QCheckBox* box : {CheckBox8, CheckBox9, CheckBox10, CheckBox11}) {
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n++));
        pagesLayout->addWidget(box);
    }

    auto* start = new QGroupBox(QStringLiteral("เมนูเริ่มต้น"), this);
    auto* startLayout = new QVBoxLayout(start);
    for (int i = 0; i < 10; ++i) {
        startMenu[i] = new QRadioButton(QString::fromUtf8(kStartMenus[i]), start);
        startMenu[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        startLayout->addWidget(startMenu[i]);
    }

    auto* variants = new QGroupBox(QStringLiteral("เลือกเลขกลุ่มหรือเลขหัว"), this);
    variants->setObjectName(QStringLiteral("r2"));
    auto* variantsLayout = new QVBoxLayout(variants);
    r2 = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(kVariants[i]), variants);
        // The explicit id lets r2->button(variant) find the button of a stored variant, and lets
        // the handler store the id unchanged.
        r2->addButton(b, i);
        variantsLayout->addWidget(b);
    }
    f2c = new QCheckBox(QStringLiteral("แยกกลุ่มตัวโต๊ด"), this);
    f2c->setObjectName(QStringLiteral("f2c"));
    Button1 = new QPushButton(QStringLiteral("บันทึกค่า"), this);

    auto* right = new QVBoxLayout;
    right->addWidget(pages);
    right->addWidget(variants);
    right->addWidget(f2c);
    right->addStretch();
    right->addWidget(Button1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buttons, 1);
    layout->addWidget(start);
    layout->addLayout(right);

    // An exclusive group reports a change twice, once for the button going off and once for the
    // one going on. Only the second carries the new choice; without the test each change would be
    // stored twice, first with the old variant.
    connect(r2, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            r2Click(id);
    });
    connect(CheckBox9, &QCheckBox::toggled, this, &Tmenusetup::CheckBox9Click);
    connect(f2c, &QCheckBox::toggled, this, &Tmenusetup::f2cClick);
    connect(Button1, &QPushButton::clicked, this, &Tmenusetup::Button1Click);
    // Comes last: it fills widgets that must exist by now, and the connections are already live,
    // which is why it blocks CheckBox9.
    FormCreate();
}

void Tmenusetup::FormCreate()
{
    // The file stays open in m_local for the life of the window; the handlers that store use the
    // same reference.
    m_local = db::File::make(m_session.localConnectionString());
    // Loading shows what is stored: no handler runs and nothing is written.
    const QSignalBlocker blockHead(CheckBox9);
    ui::runStep([&] {
        const QVector<QVariant> emenu = EntryMenuStore(m_local->connection()).row();
        // QVector::value gives an empty QVariant beyond the end, so a missing or short row shows
        // as unticked boxes and empty captions.
        const auto field = [&](int i) { return emenu.value(i); };
        for (int i = 0; i < 10; ++i)
            shownBoxes[i]->setChecked(field(i).toBool());
        // These positions depend on the column order of the emenu row. The fourth page flag sits
        // at 29, between the captions of F7 and F8.
        CheckBox8->setChecked(field(19).toBool());
        CheckBox9->setChecked(field(20).toBool());
        CheckBox10->setChecked(field(21).toBool());
        CheckBox11->setChecked(field(29).toBool());
        // Captions of F1 to F7 are at 22 to 28. Those of F8 to F10 skip the page flag at 29 and
        // are at 30 to 32: for i = 7, 23 + 7 = 30.
        for (int i = 0; i < 7; ++i)
            captionEdits[i]->setText(db::Dataset::asText(field(22 + i)));
        for (int i = 7; i < 10; ++i)
            captionEdits[i]->setText(db::Dataset::asText(field(23 + i)));
    });
    ui::runStep([&] {
        const db::Settings local(m_local);
        // The stored number counts from 1 and the array from 0. Nothing stored gives 0, which like
        // any number outside 1 to 10 leaves all the start buttons unticked.
        const int menu = local.startupEntryMenu().value_or(0);
        if (menu >= 1 && menu <= 10)
            startMenu[menu - 1]->setChecked(true);
        // Only kept here; FormShow turns it into the state of f2c.
        m_back5 = local.text(db::Back::TodGroupSplit);
    });
    // The count starts after loading, so the call that FormShow causes is number 1.
    m_variantClicks = 0;
}

void Tmenusetup::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends a show event again when the window is restored or shown anew. Without this flag
    // FormShow would then reload the variant and count as a further choice.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tmenusetup::FormShow()
{
    // Must be in the order of kPages.
    const std::array<QCheckBox*, 4> pageBoxes = {CheckBox8, CheckBox9, CheckBox10, CheckBox11};
    for (int i = 0; i < 4; ++i)
        pageBoxes[i]->setText(QString::fromUtf8(kPages[i]));
    // Setting the variant runs its handler once, without a message (the first call).
    ui::runStep([&] {
        // With nothing stored variant 0 is chosen. A stored number without a button leaves the
        // group unticked and runs no handler.
        const int variant = db::Settings(m_local).lotteryVariant().value_or(0);
        if (QAbstractButton* b = r2->button(variant))
            b->setChecked(true);
    });
    // The box shows the stored grouping; only a click of the user stores it.
    const QSignalBlocker b(f2c);
    if (m_back5 == QLatin1String("1"))
        f2c->setChecked(true);
    else if (m_back5 == QLatin1String("0"))
        f2c->setChecked(false);
}

void Tmenusetup::r2Click(int variant)
{
    // Counted before the store, so a call whose store fails counts too.
    ++m_variantClicks;
    const bool head = variant == 1;
    // The head page flag and the variant go into one transaction, so the file cannot keep one
    // without the other.
    const bool stored = ui::changeInOneTransaction(m_local, [&](db::Connection& c) {
        EntryMenuStore(c).setHeadPage(head);
        db::Settings(c).setLotteryVariant(variant);
    });
    if (!stored)
        return;
    // The session follows only after the file has taken the value, so the two do not drift apart
    // when the store fails.
    m_session.takeStored([variant](db::SessionSettings& s) { s.lotteryVariant = variant; });
    if (m_variantClicks > 1)
        platform::dialogs().message(QString::fromUtf8(kVariantDone[variant]), platform::BoxKind::Information);
    // The head page box follows the variant without choosing a variant itself: variant 2 stays 2.
    const QSignalBlocker b(CheckBox9);
    CheckBox9->setChecked(head);
}

void Tmenusetup::CheckBox9Click(bool ticked)
{
    // Ticking chooses variant 1, unticking variant 0. The button's toggle then runs r2Click, which
    // does the storing; if that button is already checked, nothing happens. With variant 2 chosen,
    // ticking the box therefore moves the choice to 1.
    if (QAbstractButton* b = r2->button(ticked ? 1 : 0))
        b->setChecked(true);
}

void Tmenusetup::f2cClick(bool ticked)
{
    // A failed store ends here: the session, the message and the entry form are left as they were.
    if (!ui::changeInOneTransaction(m_local, [&](db::Connection& c) { db::Settings(c).setTodGroupSplit(ticked); }))
        return;
    m_session.takeStored([ticked](db::SessionSettings& s) { s.todGroupSplit = db::settingtext::of(ticked); });
    platform::dialogs().message(ticked ? QStringLiteral("แยกกลุ่มตัวโต๊ด") : QStringLiteral("รวมกลุ่มตัวโต๊ด"),
                                platform::BoxKind::Information);
    // An open main window is told at once, so the change does not wait for the entry form to be
    // made anew.
    if (Tmain* main = mainWindow())
        main->showEntryTodGroupSplit(ticked);
}

void Tmenusetup::Button1Click()
{
    // A caption the column cannot hold is refused before anything is written, never cut short.
    for (int i = 0; i < 10; ++i)
        if (captionEdits[i]->text().size() > CaptionLength) {
            platform::dialogs().refuse(QStringLiteral("ชื่อปุ่ม F%1 ยาวเกิน %2 ตัวอักษร ยังไม่ได้บันทึก กรุณาแก้ไข")
                                           .arg(i + 1)
                                           .arg(CaptionLength));
            // The first caption that is too long gets the focus, and the user can correct it in
            // the window, which stays open. A caption of exactly 50 passes, one of 51 is refused.
            captionEdits[i]->setFocus();
            return;
        }
    // 0 means that no button is ticked; otherwise the number counts from 1, as FormCreate expects
    // it.
    int menu = 0;
    for (int i = 0; i < 10; ++i)
        if (startMenu[i]->isChecked())
            menu = i + 1;
    // The menu row and the start menu are saved together or not at all.
    const bool saved = ui::changeInOneTransaction(m_local, [&](db::Connection& c) {
        QStringList columns;
        QVariantList values;
        for (int i = 0; i < 10; ++i) {
            columns << QStringLiteral("f%1").arg(i + 1);
            values << (shownBoxes[i]->isChecked() ? 1 : 0);
        }
        for (int i = 0; i < 10; ++i) {
            columns << QStringLiteral("f%1t").arg(i + 1);
            values << captionEdits[i]->text();
        }
        // The columns t1 to t4 do not follow the box numbers: t1 belongs to CheckBox11, and t2 to
        // t4 to CheckBox8 to CheckBox10. The order of the list makes the match.
        int page = 1;
        for (QCheckBox* box : {CheckBox11, CheckBox8, CheckBox9, CheckBox10}) {
            columns << QStringLiteral("t%1").arg(page++);
            values << (box->isChecked() ? 1 : 0);
        }
        EntryMenuStore(c).set(columns, values);
        // No start menu ticked: the stored one stays.
        if (menu > 0)
            db::Settings(c).setStartupEntryMenu(menu);
    });
    if (!saved)
        return;
    platform::dialogs().message(QStringLiteral("ตั้งค่าเรียบร้อย"), platform::BoxKind::Information);
    // The entry form is made anew after the commit, so that it is built from the saved values.
    if (Tmain* main = mainWindow())
        main->RecreateEntryForm();
    close();
}

} // namespace shell
