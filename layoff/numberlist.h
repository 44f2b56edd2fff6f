#pragma once
// The window of a list of single numbers by kind (layoff/numbertablestore.h): numbers added one by one or by pattern,
// filled by digit and position, deleted by kind or all, edited in their grids, replaced by the server's list on a
// LAN client, and one switch of backc. The own-limit list and the closed-number list are this window with their
// own setup (layoff/tnumlimitf.h).
#include "db/connection.h"
#include "db/settings.h"
#include "layoff/numbertablestore.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace layoff {

struct NumberListSetup {
    QString title;
    NumberTable::Which table = NumberTable::OwnLimits;
    QVector<KindItem> items;
    // The switch: its setting of backc through its typed reader and writer (on is "1" only), on the working file
    // or on the local one, its name and caption.
    std::function<bool(const db::Settings&)> switchOn;
    std::function<void(db::Settings&, bool)> setSwitch;
    bool switchOnWorkingFile = true;
    QString switchName, switchCaption;
    bool takeSendChoice = true; // c5; without it the fill takes e1 as it stands
    QString amountCaption, amountHint, fillCaption;
    QString fillAmountText;     // e1 when the window is shown
    // Grids shown, in the grid order (h3 t3 l3 h2 l2 t2 h1 l1), and the title of DBGrid6.
    std::array<bool, 8> gridShown{true, true, true, true, true, true, true, true};
    QString grid6Title;
};

class NumberList : public QWidget {
    Q_OBJECT
public:
    // localConnectionString: the file whose list the window edits (and whose cstr says whether this PC is a LAN
    // client); workingConnectionString: the server's list the load copies, and back19's file.
    NumberList(NumberListSetup setup, const QString& localConnectionString, const QString& workingConnectionString,
               QWidget* parent = nullptr);

    static constexpr int GridCount = 8;

    QComboBox* c1 = nullptr;   // kind items
    QLineEdit* path = nullptr; // the number
    QLineEdit* n2 = nullptr;   // the amount; Enter adds the number
    std::array<QTableView*, GridCount> grids{};
    std::array<QStandardItemModel*, GridCount> models{};
    std::array<QToolButton*, GridCount> navigators{}; // deletes the grid's current row
    std::array<QPushButton*, GridCount> deleteButtons{}; // in grid order: Button1 .. Button5, Button8, Button6, Button7
    QPushButton* BitBtn1 = nullptr; // "ลบข้อมูลทั้งหมด"
    QLabel* amountLabel = nullptr;
    QLabel* fillLabel = nullptr;
    QComboBox* c5 = nullptr; // take or send
    QLineEdit* e1 = nullptr; // the fill amount
    QComboBox *c2 = nullptr, *c3 = nullptr, *c4 = nullptr; // fill kind, position, digit
    QPushButton* Button9 = nullptr; // "ประมวลผล"
    QProgressBar* pg1 = nullptr;
    QCheckBox* switchBox = nullptr;
    QPushButton* bt2 = nullptr; // "โหลดข้อมูลจากServer"

    // ---- handlers ------------------------------------------------------------------------------------------------
    void FormShow();
    void pathChange();
    void AddNumberLimit();        // Enter in n2
    void FillNumberLimitsByDigit(); // Button9
    void deleteKindClick(int grid);
    void BitBtn1Click();
    void c5Change(int index);
    void switchClick(bool on);
    void LoadNumberLimitsFromServer(); // bt2
    void deleteRowClick(int grid);

signals:
    // The switch as shown (when the window is shown) and as stored (when it is clicked).
    void switchChanged(bool on);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void FormCreate();
    void reloadGrid(int grid);
    void reloadGrids();
    int gridOf(db::BetKind kind) const;
    // A grid cell typed in place: checked, then stored, or refused and the grid read again.
    void gridEdited(int grid, int row);
    std::optional<KindItem> chosenItem() const;
    // The amount field's text as a whole number of 0 or more, else the refusal shown.
    std::optional<int> amountOf(const QLineEdit* field);

    NumberListSetup m_setup;
    NumberTable m_table;
    db::FileRef m_local;
    db::FileRef m_work;
    bool m_shown = false;
    bool m_reloading = false;
};

} // namespace layoff
