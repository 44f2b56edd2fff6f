#pragma once
// "ตัดยอดแบบหักออก": the deduction cut of one kind at a time (DeductCutKind) with its result pages, and on the main
// tab the list of a kind's deduction rounds, their report (Trelogsent) and their restore (RestoreDeductCut). The
// three menu commands open it in its three modes. It works on the working file; the cut changes the book, so the
// opener makes the safety copy first, and the restore makes its own before it writes.
#include "db/connection.h"
#include "layoff/cutpages.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace layoff {

class Tfmcut2 : public QWidget {
    Q_OBJECT
public:
    // Cut: the cut pages, the main tab's list hidden; Restore and Report: only the main tab (Restore in green).
    enum class Mode { Cut, Restore, Report };
    Tfmcut2(const QString& workingConnectionString, int lotteryVariant, Mode mode, QWidget* parent = nullptr);
    static Tfmcut2* instance();

    QLabel* Label122 = nullptr;
    CutPageControl* p1 = nullptr;
    QLabel* choosePrompt = nullptr; // "เลือกรายการที่ต้องการ"
    QComboBox* c1 = nullptr;        // the kinds in page order
    QComboBox* ComboBox1 = nullptr; // the rounds of the chosen kind
    QPushButton* BitBtn1 = nullptr; // "แสดงยอด"
    QPushButton* BitBtn2 = nullptr; // "เรียกคืนข้อมูล"

    CutPage* cutPage(db::BetKind kind) const { return m_cutPages[int(kind)]; }
    ResultPage* resultPage(db::BetKind kind) const { return m_resultPages[int(kind)]; }
    int cutPageIndex(db::BetKind kind) const;
    int resultPageIndex(db::BetKind kind) const { return cutPageIndex(kind) + 10; }
    bool halfLimitedNumbers() const { return m_halfLimited; }

    void showCutPage(db::BetKind kind);
    void DeductCutKind(db::BetKind kind);
    void ShowCutAnalysis(db::BetKind kind);
    void showKept(db::BetKind kind);
    void showSent(db::BetKind kind);
    void HalveSentAmounts(db::BetKind kind);
    void c1Change(int index);
    void ComboBox1Change(int index);
    void BitBtn1Click();
    void BitBtn2Click();

    // DeductKindItem, DeductRoundItem, DeductAllItem as the report reads them.
    int deductKindItem() const { return m_kindItem; }
    int deductRoundItem() const { return m_roundItem; }
    int deductAllItem() const { return m_allItem; }

signals:
    // A cut or a restore changed the book.
    void bookChanged();
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void pageShown(int index);
    // The round chosen: nullopt for all rounds; false when the checks of the list refused (they said why).
    bool roundChosen(const QString& chooseText);
    std::optional<int> chosenRound() const;

    db::FileRef m_file;
    int m_variant = 0;
    Mode m_mode;
    bool m_halfLimited = false;
    bool m_shown = false;
    std::array<int, 10> m_rates{};
    std::array<CutPage*, 10> m_cutPages{};
    std::array<ResultPage*, 10> m_resultPages{};
    int m_kindItem = 0;
    int m_roundItem = 0;
    int m_allItem = 0;
    ui::SingleInstance<Tfmcut2> m_instance{this};
};

} // namespace layoff
