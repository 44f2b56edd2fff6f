#pragma once
// "หน้าตัดยอดและวิเคราะห์": the preview cut. The dealer tries a keep amount on one kind at a time: the kind's totals
// are split into scratch tables of the window's connection (previewcutengine.h), the sent amounts optionally
// rounded or halved, the result page analyses what would be kept, and the kept and sent amounts print through the
// holder of the cut reports. The discount page sets the dealer's discount per kind (change3); three cut pages turn
// takings and extra capital into a keep amount ("คำนวณสู้"). Nothing of the book or of the latest real cut changes.
#include "db/connection.h"
#include "layoff/cutpages.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace layoff {

class Tfmcut : public QWidget {
    Q_OBJECT
public:
    // workingConnectionString: the file whose totals are tried (its backc.back19 gives HalfLimitedNumbers).
    Tfmcut(const QString& workingConnectionString, int lotteryVariant, QWidget* parent = nullptr);
    ~Tfmcut() override;
    static Tfmcut* instance();

    QLabel* Label122 = nullptr;
    CutPageControl* p1 = nullptr;
    // The discount page
    std::array<QLabel*, 10> discountLabels{}; // Label123 .. Label132, db::BetKind order
    QComboBox* c1 = nullptr;
    QLineEdit* e1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "บันทึกค่า"
    QPushButton* BitBtn2 = nullptr; // "ใช้ค่า%เฉลี่ยจากข้อมูลลูกค้า"
    QTimer* Timer1 = nullptr;

    // The pages of kind, by db::BetKind.
    CutPage* cutPage(db::BetKind kind) const { return m_cutPages[int(kind)]; }
    ResultPage* resultPage(db::BetKind kind) const { return m_resultPages[int(kind)]; }
    int cutPageIndex(db::BetKind kind) const;
    int resultPageIndex(db::BetKind kind) const { return cutPageIndex(kind) + 10; }

    bool halfLimitedNumbers() const { return m_halfLimited; }
    const db::FileRef& file() const { return m_file; }

    // The handlers, by what they do.
    void ShowDiscountPercents();
    void chooseDiscountKind(int listIndex);
    void saveDiscountPercent();
    void takeCustomerAverages();
    void PrepareCutPage(db::BetKind kind);
    void PreviewCutKind(db::BetKind kind);
    void ShowCutAnalysis(db::BetKind kind);
    void ComputeKeepFromCapital(db::BetKind kind);
    void showKept(db::BetKind kind);
    void showSent(db::BetKind kind);
    void HalveSentAmounts(db::BetKind kind);

signals:
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void pageShown(int index);

    db::FileRef m_file;
    int m_variant = 0;
    bool m_halfLimited = false;
    bool m_shown = false;
    std::array<int, 10> m_rates{};
    std::array<int, 10> m_discounts{};
    int m_chosenDiscountKind = 0; // 0: none; else db::BetKind + 1
    std::array<CutPage*, 10> m_cutPages{};
    std::array<ResultPage*, 10> m_resultPages{};
    ui::SingleInstance<Tfmcut> m_instance{this};
};

} // namespace layoff
