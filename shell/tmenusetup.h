#pragma once
// "ตั้งค่าการแสดงเมนู": how the bet entry form presents its entry modes (emenu and backc of the local file): the
// buttons F1 .. F10 of the normal page and their captions, the pages shown, the entry menu chosen at start, the
// lottery variant and the tod grouping.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shell {

class Tmain;

class Tmenusetup : public QWidget {
    Q_OBJECT
public:
    // The entry menus of the session's local file; the variant and the tod grouping it stores go to the session.
    explicit Tmenusetup(db::SessionContext& session, QWidget* parent = nullptr);

    // Buttons F1 .. F10 shown (CheckBox1 .. CheckBox7, CheckBox81, CheckBox91, CheckBox100) and their captions
    // (Edit1 .. Edit10).
    std::array<QCheckBox*, 10> shownBoxes{};
    std::array<QLineEdit*, 10> captionEdits{};
    QCheckBox* CheckBox8 = nullptr;  // page "ชุด" shown (t2)
    QCheckBox* CheckBox9 = nullptr;  // page "หัว" shown (t3)
    QCheckBox* CheckBox10 = nullptr; // page "หุ้น" shown (t4)
    QCheckBox* CheckBox11 = nullptr; // page "ปกติ" shown (t1)
    // The entry menu chosen when the entry form opens: button n is back10 = n (1 .. 10).
    std::array<QRadioButton*, 10> startMenu{};
    // "เลือกเลขกลุ่มหรือเลขหัว": ids 0, 1, 2 are the lottery variants.
    QButtonGroup* r2 = nullptr;
    QCheckBox* f2c = nullptr;        // "แยกกลุ่มตัวโต๊ด"
    QPushButton* Button1 = nullptr;  // "บันทึกค่า"

    // The number of r2Click calls since the window was made: the first is the one its show causes.
    int variantClicks() const { return m_variantClicks; }

    void FormShow();
    void r2Click(int variant);
    void CheckBox9Click(bool ticked);
    void f2cClick(bool ticked);
    void Button1Click();

    // Captions hold at most this many characters (emenu's text columns); a longer one is refused at the save.
    static constexpr int CaptionLength = 50;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();

    db::SessionContext& m_session;
    db::FileRef m_local;
    QString m_back5;
    int m_variantClicks = 0;
    bool m_shown = false;
    ui::SingleInstance<Tmenusetup> m_instance{this};
};

// "3.การแสดงเมนูป้อนข้อมูล": an entry form first when none is open, then the one window.
void showMenuSetup(Tmain& main);

} // namespace shell
