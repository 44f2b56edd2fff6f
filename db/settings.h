#pragma once
// The one-row settings tables by name: backc (program options and counters), cstr (data folder and role), disp
// and auto (options of the entry form), autocut (the automatic cut), limit (the amount cap) and acode (the
// installation's codes and addresses), change and change2 (payout rates, keep limits). A reader reads its one
// value with one statement; a writer is one UPDATE with the value bound. The stored texts stay as they are: flags
// "1"/"0", numbers as decimal text. A table that has lost its row is an error (DbError), read or written: every
// one-row table holds its row.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db {

// The columns of backc in use, by meaning; the value is the column's number (back 1, back2 2 ... back26 26).
// back17 has no meaning and no reader.
enum class Back {
    SafetyCopyCounter = 1,   // back: "0" .. "255", the number of the next numbered safety copy
    TickCounter = 2,         // back2: ticks of ten seconds of running time, saved at exit
    RowsShown = 3,           // back3: rows kept in the bet grid
    ArrivalFlag = 4,         // back4: "1" while rows a LAN client delivered are not yet shown on the server
    TodGroupSplit = 5,       // back5: "1" tod numbers kept as keyed, "0" stored with sorted digits
    AutoSendMode = 6,        // back6: "0" off, "1" automatic sending, "2" entry straight into the server's file
    AutoSendMinRows = 7,     // back7: rows that start an automatic sending
    CutRounds = 8,           // back8: cut rounds so far
    HundredPanel = 9,        // back9: "1" the entry form shows the 100-number panel
    StartupEntryMenu = 10,   // back10: "1" .. "10", the entry menu chosen when the entry form opens
    TopTwoSpreadMargin = 11, // back11: margin percent of spreading two top to three top
    TodSpreadMargin = 12,    // back12: margin percent of spreading three tod to three top
    LotteryVariant = 13,     // back13: "0", "1", "2"
    HalvedLayoffs = 14,      // back14: the latest lay-offs as they stood when last halved (see halvedLayoffsMark)
    ShowUpdate = 15,         // back15: "1" the entry form shows the news page (the login's "Show_Update")
    SendingIdentity = 16,    // back16: this folder's identity as a LAN sender (lan/transferengine.h); "0" none yet
    ChatImportClears = 18,   // back18: the chat-line import's "Clearข้อมูล" box
    HalfLimitedNumbers = 19, // back19: "1" a number with its own limit is kept half, laid off half
    LanResetDeclined = 20,   // back20: "0" the entry form offers the LAN reset, "1" no longer
    CustomerSortByName = 21, // back21: "1" customer lists by name, "0" by creation
    TransferRowLimit = 22,   // back22: rows at which a LAN client's entry form asks for a transfer
    ClosedNumberCheck = 23,  // back23: "1" closed numbers are refused at entry
    ChatAmountOrder = 24,    // back24: "1" three-amount chat lines are top/bottom/tod, "0" top/tod/bottom
    DeleteAfterSending = 25, // back25: "1" each bet row is deleted once sent to the server
    HighlightOverLimit = 26, // back26: "1" the totals reports mark the amounts above the keep limit; absent in a
                             // file upgraded from an older release, where it reads as empty
};

// The column's name: "back" for the first, "back<n>" for the others.
QString columnName(Back column);

// What a stored text means, by the rule each setting follows.
namespace settingtext {
// A whole number ("42", blanks around allowed); nullopt for any other text, the empty one included.
std::optional<int> wholeNumber(const QString& text);
std::optional<double> decimalNumber(const QString& text);
// A stored keep limit: a number; any other text ("ไม่อั้น", the empty one) means the kind has no limit.
std::optional<double> keepLimit(const QString& text);
// "1" is on; every other text is off.
bool isOn(const QString& text);
// "1" on, "0" off, nullopt for any other text: a box set from such a setting is left as it is.
std::optional<bool> onOrOff(const QString& text);
// As onOrOff, but the empty text is off too.
std::optional<bool> onOrOffOrEmpty(const QString& text);
QString of(bool on);
} // namespace settingtext

// The readers of backc by meaning, over a source of its texts: Settings reads each value with its own statement,
// BackcRow holds one row read at once for a caller that needs several values.
template <class Source>
class BackcReaders {
public:
    // nullopt: the stored text is not a whole number (the caller decides what that means).
    std::optional<int> safetyCopyCounter() const { return number(Back::SafetyCopyCounter); }
    std::optional<int> tickCounter() const { return number(Back::TickCounter); }
    std::optional<int> rowsShown() const { return number(Back::RowsShown); }
    bool arrivalFlag() const { return settingtext::isOn(text(Back::ArrivalFlag)); }
    // true: kept as keyed; false: sorted; nullopt (any other text): kept as keyed, the form's box left as it is.
    std::optional<bool> todGroupSplit() const { return settingtext::onOrOff(text(Back::TodGroupSplit)); }
    QString autoSendMode() const { return text(Back::AutoSendMode); }
    std::optional<int> autoSendMinRows() const { return number(Back::AutoSendMinRows); }
    std::optional<int> cutRounds() const { return number(Back::CutRounds); }
    bool hundredPanel() const { return settingtext::isOn(text(Back::HundredPanel)); }
    std::optional<int> startupEntryMenu() const { return number(Back::StartupEntryMenu); }
    std::optional<double> topTwoSpreadMargin() const
    {
        return settingtext::decimalNumber(text(Back::TopTwoSpreadMargin));
    }
    std::optional<double> todSpreadMargin() const { return settingtext::decimalNumber(text(Back::TodSpreadMargin)); }
    std::optional<int> lotteryVariant() const { return number(Back::LotteryVariant); }
    QString halvedLayoffsMark() const { return text(Back::HalvedLayoffs); }
    bool showUpdate() const { return settingtext::isOn(text(Back::ShowUpdate)); }
    QString sendingIdentity() const { return text(Back::SendingIdentity); }
    bool chatImportClears() const { return settingtext::isOn(text(Back::ChatImportClears)); }
    bool halfLimitedNumbers() const { return settingtext::isOn(text(Back::HalfLimitedNumbers)); }
    // Offered only while the stored text is "0".
    bool offersLanReset() const { return text(Back::LanResetDeclined).trimmed() == QLatin1String("0"); }
    bool customerSortByName() const { return settingtext::isOn(text(Back::CustomerSortByName)); }
    std::optional<int> transferRowLimit() const { return number(Back::TransferRowLimit); }
    // true "1", false "0" or empty, nullopt any other text (the check keeps its state).
    std::optional<bool> closedNumberCheck() const
    {
        return settingtext::onOrOffOrEmpty(text(Back::ClosedNumberCheck));
    }
    bool chatBottomBeforeTod() const { return settingtext::isOn(text(Back::ChatAmountOrder)); }
    // On unless the stored text is "0".
    bool deleteAfterSending() const { return text(Back::DeleteAfterSending).trimmed() != QLatin1String("0"); }
    // As closedNumberCheck; a file without back26 reads as empty, so off.
    std::optional<bool> highlightOverLimit() const
    {
        return settingtext::onOrOffOrEmpty(text(Back::HighlightOverLimit));
    }

private:
    QString text(Back column) const { return static_cast<const Source&>(*this).text(column); }
    std::optional<int> number(Back column) const { return settingtext::wholeNumber(text(column)); }
};

// The row of backc as read by one statement. A column the file does not have reads as empty.
class BackcRow : public BackcReaders<BackcRow> {
public:
    explicit BackcRow(QVector<QString> texts) : m_texts(std::move(texts)) {}
    QString text(Back column) const { return m_texts.value(int(column) - 1); }

private:
    QVector<QString> m_texts; // by column position
};

// The role of the PC (cstr.tran).
enum class Role {
    Server,    // "0": a server or a stand-alone PC; its data folder is its program folder
    LanClient, // "1": works on the server's file under the data folder "\\" + server
};

// Both values of cstr, read by one statement.
struct DataLocation {
    QString dataFolder;
    std::optional<Role> role; // nullopt: a stored text that is neither "0" nor "1"
};

struct DisplayOptions {
    std::optional<bool> askCustomerName; // disp1
    std::optional<bool> keySounds;       // disp2
    std::optional<bool> autoRun;         // disp3
};

struct AutoCut {
    std::optional<bool> on;       // ex
    std::optional<int> interval;  // tim, milliseconds
    std::optional<int> count;     // co, automatic cuts done
};

// The settings of one file: the local one or the working one (on a LAN client the server's).
class Settings : public BackcReaders<Settings> {
public:
    explicit Settings(Connection& connection);
    // The file's connection opens at the first statement.
    explicit Settings(FileRef file);

    // ---- backc ----------------------------------------------------------------------------------------------
    QString text(Back column) const; // as stored; back26 on a file without it reads as empty
    BackcRow backcRow() const;       // every column with one statement
    void setText(Back column, const QString& text);

    void setSafetyCopyCounter(int counter);
    void setTickCounter(int ticks);
    void setRowsShown(int rows);
    void setArrivalFlag(bool on);
    // Clears a flag still standing ("1" -> "0"), so that one a client sets meanwhile is not lost; true when it did.
    bool clearArrivalFlag();
    void setTodGroupSplit(bool keptAsKeyed);
    void setAutoSendMode(const QString& mode);
    void setAutoSendMinRows(int rows);
    void setCutRounds(int rounds);
    void setHundredPanel(bool shown);
    void setStartupEntryMenu(int menu);
    void setTopTwoSpreadMargin(double percent);
    void setTodSpreadMargin(double percent);
    void setLotteryVariant(int variant);
    // What sentall2 held after it was halved (empty: not halved since delete-all): halving is done once per cut.
    void setHalvedLayoffsMark(const QString& mark);
    void setShowUpdate(bool on);
    void setSendingIdentity(const QString& identity);
    void setChatImportClears(bool on);
    void setHalfLimitedNumbers(bool on);
    void setOffersLanReset(bool offered);
    void setCustomerSortByName(bool byName);
    void setTransferRowLimit(int rows);
    void setClosedNumberCheck(bool on);
    void setChatBottomBeforeTod(bool on);
    void setDeleteAfterSending(bool on);
    void setHighlightOverLimit(bool on);

    // ---- cstr -----------------------------------------------------------------------------------------------
    QString dataFolder() const;
    std::optional<Role> role() const;
    bool isLanClient() const { return role() == Role::LanClient; }
    DataLocation location() const;
    void setDataFolder(const QString& folder);
    void setRole(Role role);

    // ---- disp, auto -----------------------------------------------------------------------------------------
    // Each: "1" on, "0" off, nullopt for any other text (the form's box is left as it is).
    std::optional<bool> askCustomerName() const;
    std::optional<bool> keySounds() const;
    std::optional<bool> autoRun() const;
    DisplayOptions displayOptions() const;
    void setAskCustomerName(bool on);
    void setKeySounds(bool on);
    void setAutoRun(bool on);
    std::optional<bool> autoInput() const; // auto.disp1
    void setAutoInput(bool on);

    // ---- autocut --------------------------------------------------------------------------------------------
    std::optional<bool> autoCutOn() const;
    std::optional<int> autoCutInterval() const;
    std::optional<int> autoCutCount() const;
    AutoCut autoCut() const;
    void setAutoCutOn(bool on);
    void setAutoCutInterval(int ms);
    void setAutoCutCount(int count);

    // ---- limit ----------------------------------------------------------------------------------------------
    std::optional<int> maxAmountPerEntry() const;
    void setMaxAmountPerEntry(int amount);

    // ---- change: the default payout rates ----------------------------------------------------------------------
    // The twelve stored texts by position: the ten kinds in db::BetKind order (h3 t3 l3 h2 t2 l2 h1 l1 h4 h5), then
    // the two-digit sheet rates hb and lb.
    static constexpr int PayoutRateCount = 12;
    QVector<QString> payoutRateTexts() const;
    // position 0 .. 11; throws DbError for any other position.
    void setPayoutRate(int position, int rate);

    // ---- change2: the keep limits --------------------------------------------------------------------------------
    // The ten stored texts in db::BetKind order (h3 t3 l3 h2 t2 l2 h1 l1 h4 h5).
    QVector<QString> keepLimitTexts() const;
    // One kind's column, as the decimal text of the limit.
    void setKeepLimit(BetKind kind, int limit);

    // ---- acode (set when the installation is made) ----------------------------------------------------------
    QString settingsPasswordDigest() const;
    QString confirmationCode() const;
    QString loginText() const;
    QString newsAddress() const; // blanks removed; empty: there is no news page
    // The maker's web site without blanks or a trailing "/": downloads and help pages are addressed under it.
    QString siteAddress() const;

private:
    Connection& connection() const;
    QString read(const QString& table, const QString& column) const;
    QVector<QString> readRow(const QString& table) const;
    void write(const QString& table, const QString& column, const QString& text);

    Connection* m_connection = nullptr;
    FileRef m_file;
};

} // namespace db
