#pragma once
// "หน้าตรวจรางวัล": the draw result typed in, and per kind what the dealer kept on the winners, what he pays, what he
// took after the discount and the difference (runPrizeCheck); the discounts from the customers' averages; the kept
// tables filled from the current book; the winners workbook and the winners report of one kind (variant 0).
// The window releases itself after 500 seconds, storing the draw fields first, as closing it does.
#include "db/connection.h"
#include "prize/prizecheckengine.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace db {
class SessionContext;
}

namespace prize {

class Tcheck : public QWidget {
    Q_OBJECT
public:
    explicit Tcheck(const db::SessionContext& session, QWidget* parent = nullptr);
    ~Tcheck() override;
    static Tcheck* instance() { return ui::SingleInstance<Tcheck>::instance(); }

    // What "สรุปบัญชีรายชื่อ" opens (the per-customer check); the button is disabled while none is set.
    static void setCustomerCheckOpener(std::function<void(Tcheck&)> opener);

    // The result rows in screen order: h3 t3 l3 h2 l2 t2 h1 l1 h4 h5.
    static const std::array<db::BetKind, 10>& rowKinds();

    std::array<QLineEdit*, 6> draw{};        // Edit1 .. Edit6
    std::array<QLabel*, 10> rowLabels{};     // Label4 .. Label13
    std::array<QLineEdit*, 10> discount{};   // Edit7 .. Edit16
    std::array<QLineEdit*, 10> takings{};    // Edit17 .. Edit26
    std::array<QLineEdit*, 10> payout{};     // Edit27 .. Edit36
    std::array<QLineEdit*, 10> result{};     // Edit37 .. Edit46
    QLineEdit* Edit47 = nullptr;             // the total
    QLabel* Label21 = nullptr;               // "สรุปผลรวม", then "กำไร=" / "ขาดทุน="
    QProgressBar* pg1 = nullptr;
    QPushButton* Button1 = nullptr;          // "ตรวจรางวัล"
    QPushButton* Button2 = nullptr;          // "หาค่า%ส่วนลดแบบเฉลี่ย"
    QPushButton* Button3 = nullptr;          // "ตัดยอดปัจจุบันเก็บทั้งหมด"
    QComboBox* c1 = nullptr;                 // the winners, variant 0 only
    QPushButton* BitBtn1 = nullptr;          // "สรุปบัญชีรายชื่อ"
    QTimer* Timer1 = nullptr;                // the check, one second after the button
    QTimer* Timer2 = nullptr;                // the release after 500 s

    void Button1Click();
    void Timer1Timer();
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();
    void c1Change(int index);
    void Timer2Timer();

    // The draw as the fields hold it, the first prize zero-filled.
    Draw typedDraw() const;
    const db::FileRef& workingFile() const { return m_work; }
    int lotteryVariant() const { return m_variant; }

signals:
    // A check ended with its outcome.
    void checked(const prize::PrizeCheck& check);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void load();
    // The check's inputs from the fields; a refused field is said and focused, and nullopt returned.
    std::optional<PrizeCheckInput> checkInput();
    void showCheck(const PrizeCheck& check);
    void storeDrawFields();
    // Runs work with the release by Timer2 held off until it ends.
    void busy(const std::function<void()>& work);
    void winnersWorkbook(const WinningRules& rules);

    db::FileRef m_work;
    int m_variant = 0;
    QString m_appFolder;
    PerKind<std::optional<int>> m_rates;
    bool m_busy = false;
    bool m_releaseDue = false;
    ui::SingleInstance<Tcheck> m_instance{this};
};

} // namespace prize
