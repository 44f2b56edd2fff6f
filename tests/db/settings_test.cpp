/*
 * Checks how db::Settings turns typed values into the text kept in backc, cstr, disp, auto,
 * autocut, limit and acode, and back. Two case tables drive the parameterised tests: a write case
 * calls a setter and reads the column with plain SQL, while a read case stores text with plain SQL
 * and calls a getter. A mistake shared by a setter and its getter therefore still shows. The
 * remaining tests cover refused server names, whole-row reads, a missing column, a missing row,
 * conditional clearing of a flag, and opening at the first statement. Each test makes its own
 * program folder, so none depends on another.
 */
#include "db/dataset.h"
#include "db/settings.h"
#include "tests/support/fixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::readText;

namespace {

void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) { db::execute(c, sql, params); }

// Lets gtest print both sides of a failed comparison as readable text. In the case tables the
// lambda parameter s hides this function, so it can't be called there.
std::string s(const QString& q) { return q.toStdString(); }

// Reader results as text: "none" for nullopt, "on"/"off" for flags.
QString shown(const QString& t) { return t; }
// Takes plain bools, and also the value inside an optional flag: the overload below calls it with
// *b, so it has to be declared first.
QString shown(bool b) { return b ? u"on"_s : u"off"_s; }
// The condition tests whether a value is present, not what it is: an optional holding false gives
// "off", and nullopt gives "none".
QString shown(const std::optional<bool>& b) { return b ? shown(*b) : u"none"_s; }
QString shown(const std::optional<int>& n) { return n ? QString::number(*n) : u"none"_s; }
// QString::number drops a zero fraction, so 10.0 shows as "10" and 2.5 as "2.5". It keeps six
// significant digits, too few to tell apart long values that differ further on.
QString shown(const std::optional<double>& d) { return d ? QString::number(*d) : u"none"_s; }
QString shown(const std::optional<db::Role>& r)
{
    if (!r)
        return u"none"_s;
    // Whatever is not LanClient shows as "server", so a further role would need its own branch
    // here before a case could tell it apart.
    return *r == db::Role::LanClient ? u"lan client"_s : u"server"_s;
}

struct WriteCase {
    // Becomes the last part of the gtest name, so it must be unique within its table and hold no
    // blanks or punctuation.
    const char* name;
    std::function<void(db::Settings&)> write;
    // Plain SQL rather than a getter, so that a setter writing to the wrong column can't be
    // covered up by a getter reading the same wrong one.
    QString readBack; // the statement that reads the stored text
    // The exact text expected in the column, which need not follow the argument directly:
    // setOffersLanReset(false) must leave "1" in back20, because the column records the refusal
    // and not the offer.
    QString stored;
};

// Each writer stores the text the other readers of the file (the updater, older releases) expect.
const WriteCase kWrites[] = {
    {"safetyCopyCounter", [](db::Settings& s) { s.setSafetyCopyCounter(7); }, u"select back from backc"_s, u"7"_s},
    {"tickCounter", [](db::Settings& s) { s.setTickCounter(9002); }, u"select back2 from backc"_s, u"9002"_s},
    {"rowsShown", [](db::Settings& s) { s.setRowsShown(500); }, u"select back3 from backc"_s, u"500"_s},
    {"arrivalFlag", [](db::Settings& s) { s.setArrivalFlag(true); }, u"select back4 from backc"_s, u"1"_s},
    {"todGroupSplit", [](db::Settings& s) { s.setTodGroupSplit(true); }, u"select back5 from backc"_s, u"1"_s},
    {"autoSendMode", [](db::Settings& s) { s.setAutoSendMode(u"2"_s); }, u"select back6 from backc"_s, u"2"_s},
    {"autoSendMinRows", [](db::Settings& s) { s.setAutoSendMinRows(150); }, u"select back7 from backc"_s, u"150"_s},
    {"cutRounds", [](db::Settings& s) { s.setCutRounds(3); }, u"select back8 from backc"_s, u"3"_s},
    {"hundredPanel", [](db::Settings& s) { s.setHundredPanel(false); }, u"select back9 from backc"_s, u"0"_s},
    {"startupEntryMenu", [](db::Settings& s) { s.setStartupEntryMenu(10); }, u"select back10 from backc"_s, u"10"_s},
    {"topTwoSpreadMargin", [](db::Settings& s) { s.setTopTwoSpreadMargin(2.5); }, u"select back11 from backc"_s,
     u"2.5"_s},
    {"todSpreadMargin", [](db::Settings& s) { s.setTodSpreadMargin(4); }, u"select back12 from backc"_s, u"4"_s},
    {"lotteryVariant", [](db::Settings& s) { s.setLotteryVariant(2); }, u"select back13 from backc"_s, u"2"_s},
    {"showUpdate", [](db::Settings& s) { s.setShowUpdate(true); }, u"select back15 from backc"_s, u"1"_s},
    {"chatImportClears", [](db::Settings& s) { s.setChatImportClears(true); }, u"select back18 from backc"_s,
     u"1"_s},
    {"halfLimitedNumbers", [](db::Settings& s) { s.setHalfLimitedNumbers(true); }, u"select back19 from backc"_s,
     u"1"_s},
    {"lanResetDeclined", [](db::Settings& s) { s.setOffersLanReset(false); }, u"select back20 from backc"_s,
     u"1"_s},
    {"customerSortByName", [](db::Settings& s) { s.setCustomerSortByName(true); }, u"select back21 from backc"_s,
     u"1"_s},
    {"transferRowLimit", [](db::Settings& s) { s.setTransferRowLimit(50); }, u"select back22 from backc"_s, u"50"_s},
    {"closedNumberCheck", [](db::Settings& s) { s.setClosedNumberCheck(true); }, u"select back23 from backc"_s,
     u"1"_s},
    {"chatBottomBeforeTod", [](db::Settings& s) { s.setChatBottomBeforeTod(true); }, u"select back24 from backc"_s,
     u"1"_s},
    {"deleteAfterSending", [](db::Settings& s) { s.setDeleteAfterSending(false); }, u"select back25 from backc"_s,
     u"0"_s},
    {"highlightOverLimit", [](db::Settings& s) { s.setHighlightOverLimit(true); }, u"select back26 from backc"_s,
     u"1"_s},
    {"textOfAColumn", [](db::Settings& s) { s.setText(db::Back::RowsShown, u"20000"_s); },
     u"select back3 from backc"_s, u"20000"_s},
    {"dataFolder", [](db::Settings& s) { s.setDataFolder(u"\\\\server"_s); }, u"select cstr2 from cstr"_s,
     u"\\\\server"_s},
    {"roleLanClient", [](db::Settings& s) { s.setRole(db::Role::LanClient); }, u"select tran from cstr"_s, u"1"_s},
    {"roleServer", [](db::Settings& s) { s.setRole(db::Role::Server); }, u"select tran from cstr"_s, u"0"_s},
    {"askCustomerName", [](db::Settings& s) { s.setAskCustomerName(true); }, u"select disp1 from disp"_s, u"1"_s},
    {"keySounds", [](db::Settings& s) { s.setKeySounds(false); }, u"select disp2 from disp"_s, u"0"_s},
    {"autoRun", [](db::Settings& s) { s.setAutoRun(true); }, u"select disp3 from disp"_s, u"1"_s},
    {"autoInput", [](db::Settings& s) { s.setAutoInput(true); }, u"select disp1 from auto"_s, u"1"_s},
    {"autoCutOn", [](db::Settings& s) { s.setAutoCutOn(true); }, u"select ex from autocut"_s, u"1"_s},
    {"autoCutInterval", [](db::Settings& s) { s.setAutoCutInterval(300000); }, u"select tim from autocut"_s,
     u"300000"_s},
    {"autoCutCount", [](db::Settings& s) { s.setAutoCutCount(12); }, u"select co from autocut"_s, u"12"_s},
    {"maxAmountPerEntry", [](db::Settings& s) { s.setMaxAmountPerEntry(2000); }, u"select l1 from \"limit\""_s,
     u"2000"_s},
};

class SettingsWrite : public ::testing::TestWithParam<WriteCase> {};

// Runs once for each entry of kWrites. The setters update a row that must already exist, so this
// relies on connect() giving a file whose tables have their rows.
TEST_P(SettingsWrite, StoresTheTextOfTheValue)
{
    const WriteCase& c = GetParam();
    // Declared before the connection so that it is destroyed after it; the folder has to outlast
    // the file opened in it.
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    db::Settings settings(*file);
    c.write(settings);
    // Reads over the same connection that wrote, and compares text, not numbers: "07" or "7.0"
    // would fail where "7" is expected.
    EXPECT_EQ(s(readText(*file, c.readBack)), s(c.stored));
}

// The lambda names a case after its entry instead of its index, giving for example
// Cases/SettingsWrite.StoresTheTextOfTheValue/cutRounds. A failure then points at the entry, and
// reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// A server name that could lead out of the share root is refused before anything is stored.
TEST(Settings, AServerNameThatLeavesTheShareRootIsNotStored)
{
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    db::Settings settings(*file);
    // Taken from the file instead of being written out, so the test doesn't depend on which folder
    // a new file starts with.
    const QString before = readText(*file, u"select cstr2 from cstr"_s);
    // With the C++ escapes removed these are \\..\db, \\a/b, \\, \\\db and \\host\..\..\etc: dots
    // in place of a name, a slash inside the name, no name at all, an empty name before a folder,
    // and a proper name followed by steps upwards.
    for (const QString& bad : {u"\\\\..\\db"_s, u"\\\\a/b"_s, u"\\\\"_s, u"\\\\\\db"_s, u"\\\\host\\..\\..\\etc"_s}) {
        // Caught by hand instead of with EXPECT_THROW because the message is checked too. An
        // exception of another type leaves the loop and fails the test.
        try {
            settings.setDataFolder(bad);
            // Reached only if the setter returned normally. The failure is not fatal, so the
            // remaining names are still tried.
            ADD_FAILURE() << "stored " << bad.toStdString();
        } catch (const db::DbError& e) {
            // The message has to end with the refused text exactly as it was passed in.
            EXPECT_EQ(e.text(), u"ชื่อเครื่องหรือ Ip ของServerไม่ถูกต้อง: "_s + bad);
        }
        // Checked after each name, since a setter that stored first and threw afterwards would
        // pass the check on the message alone.
        EXPECT_EQ(readText(*file, u"select cstr2 from cstr"_s), before);
    }
    // The counterpart to the refusals: an address with single dots in it must still be accepted
    // and stored unchanged, so a rule that refused dots altogether would fail here.
    settings.setDataFolder(u"\\\\192.168.1.10"_s);
    EXPECT_EQ(readText(*file, u"select cstr2 from cstr"_s), u"\\\\192.168.1.10"_s);
}

struct ReadCase {
    const char* name;
    QString store;   // the statement that puts the text in place, with the text as its parameter
    // Bound as it stands, including blanks and empty text, since several cases depend on exactly
    // these.
    QString text;
    // Returns text so that getters of different types fit in one table. Getters that give a
    // QString are compared directly, the others go through shown().
    std::function<QString(const db::Settings&)> read;
    QString value;   // as shown()
};

// The first column has no number: backc(1) sets back, while backc(20) sets back20. There is no
// WHERE clause, so the statement changes whatever rows backc has and counts on there being a
// single one.
QString backc(int n) { return n == 1 ? u"update backc set back = ?"_s : u"update backc set back%1 = ?"_s.arg(n); }

// Flags deliberately differ on text other than "0" and "1", so they can't be moved to one common
// parser. "2" is none for todGroupSplit but off for showUpdate; empty text is off for
// closedNumberCheck, on for deleteAfterSending and none for keySounds. offersLanReset is inverted:
// "0" reads as on. Blanks differ as well: the counter reads " 7 " as 7, while text() returns " 20
// " untouched. siteAddress drops its trailing slashes, newsAddress keeps its own.
const ReadCase kReads[] = {
    {"counter", backc(1), u"42"_s, [](const db::Settings& s) { return shown(s.safetyCopyCounter()); }, u"42"_s},
    {"counterWithBlanks", backc(1), u" 7 "_s, [](const db::Settings& s) { return shown(s.safetyCopyCounter()); },
     u"7"_s},
    {"counterNotANumber", backc(1), u"x"_s, [](const db::Settings& s) { return shown(s.safetyCopyCounter()); },
     u"none"_s},
    {"tickCounter", backc(2), u"17"_s, [](const db::Settings& s) { return shown(s.tickCounter()); }, u"17"_s},
    {"tickCounterEmpty", backc(2), u""_s, [](const db::Settings& s) { return shown(s.tickCounter()); }, u"none"_s},
    {"rowsShown", backc(3), u"100"_s, [](const db::Settings& s) { return shown(s.rowsShown()); }, u"100"_s},
    {"arrived", backc(4), u"1"_s, [](const db::Settings& s) { return shown(s.arrivalFlag()); }, u"on"_s},
    {"notArrived", backc(4), u"0"_s, [](const db::Settings& s) { return shown(s.arrivalFlag()); }, u"off"_s},
    {"todKept", backc(5), u"1"_s, [](const db::Settings& s) { return shown(s.todGroupSplit()); }, u"on"_s},
    {"todSorted", backc(5), u"0"_s, [](const db::Settings& s) { return shown(s.todGroupSplit()); }, u"off"_s},
    {"todOther", backc(5), u"2"_s, [](const db::Settings& s) { return shown(s.todGroupSplit()); }, u"none"_s},
    {"autoSendMode", backc(6), u"2"_s, [](const db::Settings& s) { return shown(s.autoSendMode()); }, u"2"_s},
    {"autoSendMinRows", backc(7), u"400"_s, [](const db::Settings& s) { return shown(s.autoSendMinRows()); },
     u"400"_s},
    {"cutRounds", backc(8), u"5"_s, [](const db::Settings& s) { return shown(s.cutRounds()); }, u"5"_s},
    {"hundredPanel", backc(9), u"1"_s, [](const db::Settings& s) { return shown(s.hundredPanel()); }, u"on"_s},
    {"startupEntryMenu", backc(10), u"4"_s, [](const db::Settings& s) { return shown(s.startupEntryMenu()); },
     u"4"_s},
    {"topTwoSpreadMargin", backc(11), u"2.5"_s,
     [](const db::Settings& s) { return shown(s.topTwoSpreadMargin()); }, u"2.5"_s},
    {"todSpreadMargin", backc(12), u"10"_s, [](const db::Settings& s) { return shown(s.todSpreadMargin()); },
     u"10"_s},
    {"lotteryVariant", backc(13), u"1"_s, [](const db::Settings& s) { return shown(s.lotteryVariant()); }, u"1"_s},
    {"showUpdate", backc(15), u"1"_s, [](const db::Settings& s) { return shown(s.showUpdate()); }, u"on"_s},
    {"showUpdateOther", backc(15), u"2"_s, [](const db::Settings& s) { return shown(s.showUpdate()); }, u"off"_s},
    {"chatImportClears", backc(18), u"1"_s, [](const db::Settings& s) { return shown(s.chatImportClears()); },
     u"on"_s},
    {"halfLimitedNumbers", backc(19), u"1"_s, [](const db::Settings& s) { return shown(s.halfLimitedNumbers()); },
     u"on"_s},
    {"lanResetOffered", backc(20), u"0"_s, [](const db::Settings& s) { return shown(s.offersLanReset()); }, u"on"_s},
    {"lanResetDeclined", backc(20), u"1"_s, [](const db::Settings& s) { return shown(s.offersLanReset()); },
     u"off"_s},
    {"customersByName", backc(21), u"1"_s, [](const db::Settings& s) { return shown(s.customerSortByName()); },
     u"on"_s},
    {"customersByCreation", backc(21), u""_s, [](const db::Settings& s) { return shown(s.customerSortByName()); },
     u"off"_s},
    {"transferRowLimit", backc(22), u"120"_s, [](const db::Settings& s) { return shown(s.transferRowLimit()); },
     u"120"_s},
    {"closedNumbersOn", backc(23), u"1"_s, [](const db::Settings& s) { return shown(s.closedNumberCheck()); },
     u"on"_s},
    {"closedNumbersEmpty", backc(23), u""_s, [](const db::Settings& s) { return shown(s.closedNumberCheck()); },
     u"off"_s},
    {"closedNumbersOther", backc(23), u"x"_s, [](const db::Settings& s) { return shown(s.closedNumberCheck()); },
     u"none"_s},
    {"chatBottomBeforeTod", backc(24), u"1"_s, [](const db::Settings& s) { return shown(s.chatBottomBeforeTod()); },
     u"on"_s},
    {"deleteAfterSendingUnlessZero", backc(25), u""_s,
     [](const db::Settings& s) { return shown(s.deleteAfterSending()); }, u"on"_s},
    {"keepAfterSending", backc(25), u"0"_s, [](const db::Settings& s) { return shown(s.deleteAfterSending()); },
     u"off"_s},
    {"highlightOverLimit", backc(26), u"1"_s, [](const db::Settings& s) { return shown(s.highlightOverLimit()); },
     u"on"_s},
    {"textAsStored", backc(3), u" 20 "_s, [](const db::Settings& s) { return s.text(db::Back::RowsShown); },
     u" 20 "_s},
    {"dataFolder", u"update cstr set cstr2 = ?"_s, u"\\\\host"_s,
     [](const db::Settings& s) { return s.dataFolder(); }, u"\\\\host"_s},
    {"roleServer", u"update cstr set tran = ?"_s, u"0"_s, [](const db::Settings& s) { return shown(s.role()); },
     u"server"_s},
    {"roleLanClient", u"update cstr set tran = ?"_s, u"1"_s, [](const db::Settings& s) { return shown(s.role()); },
     u"lan client"_s},
    {"roleOther", u"update cstr set tran = ?"_s, u""_s, [](const db::Settings& s) { return shown(s.role()); },
     u"none"_s},
    {"isLanClient", u"update cstr set tran = ?"_s, u"1"_s,
     [](const db::Settings& s) { return shown(s.isLanClient()); }, u"on"_s},
    {"askCustomerName", u"update disp set disp1 = ?"_s, u"1"_s,
     [](const db::Settings& s) { return shown(s.askCustomerName()); }, u"on"_s},
    {"keySoundsOther", u"update disp set disp2 = ?"_s, u""_s,
     [](const db::Settings& s) { return shown(s.keySounds()); }, u"none"_s},
    {"autoRunOff", u"update disp set disp3 = ?"_s, u"0"_s, [](const db::Settings& s) { return shown(s.autoRun()); },
     u"off"_s},
    {"autoInput", u"update auto set disp1 = ?"_s, u"1"_s, [](const db::Settings& s) { return shown(s.autoInput()); },
     u"on"_s},
    {"autoCutOn", u"update autocut set ex = ?"_s, u"1"_s, [](const db::Settings& s) { return shown(s.autoCutOn()); },
     u"on"_s},
    {"autoCutInterval", u"update autocut set tim = ?"_s, u"30000"_s,
     [](const db::Settings& s) { return shown(s.autoCutInterval()); }, u"30000"_s},
    {"autoCutCount", u"update autocut set co = ?"_s, u"3"_s,
     [](const db::Settings& s) { return shown(s.autoCutCount()); }, u"3"_s},
    {"maxAmountPerEntry", u"update \"limit\" set l1 = ?"_s, u"5000"_s,
     [](const db::Settings& s) { return shown(s.maxAmountPerEntry()); }, u"5000"_s},
    {"settingsPassword", u"update acode set setpass = ?"_s, u"p2$1$a$b"_s,
     [](const db::Settings& s) { return s.settingsPasswordDigest(); }, u"p2$1$a$b"_s},
    {"confirmationCode", u"update acode set concode = ?"_s, u"1234"_s,
     [](const db::Settings& s) { return s.confirmationCode(); }, u"1234"_s},
    {"loginText", u"update acode set logintext = ?"_s, u"abc"_s,
     [](const db::Settings& s) { return s.loginText(); }, u"abc"_s},
    {"newsAddress", u"update acode set newsurl = ?"_s, u" https://news.example/ "_s,
     [](const db::Settings& s) { return s.newsAddress(); }, u"https://news.example/"_s},
    {"siteAddress", u"update acode set siteurl = ?"_s, u" https://site.example// "_s,
     [](const db::Settings& s) { return s.siteAddress(); }, u"https://site.example"_s},
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, GivesTheValueOfTheStoredText)
{
    const ReadCase& c = GetParam();
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    // The text goes in as a parameter, so backslashes, dollar signs and blanks reach the column
    // without any SQL quoting.
    run(*file, c.store, {c.text});
    // The Settings object is a temporary made after the text is stored; it lives until the end of
    // the full expression, long enough for the getter to return its text.
    EXPECT_EQ(s(c.read(db::Settings(*file))), s(c.value));
}

// The prefix Cases may be used again because the suite differs, and names such as dataFolder can
// stand in both tables for the same reason.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept by hand: a column added to db::Back is not covered by the row test until it is listed here.
// The case tables above use no back14, back16 or back17.
const db::Back kAllColumns[] = {
    db::Back::SafetyCopyCounter, db::Back::TickCounter,        db::Back::RowsShown,
    db::Back::ArrivalFlag,       db::Back::TodGroupSplit,      db::Back::AutoSendMode,
    db::Back::AutoSendMinRows,   db::Back::CutRounds,          db::Back::HundredPanel,
    db::Back::StartupEntryMenu,  db::Back::TopTwoSpreadMargin, db::Back::TodSpreadMargin,
    db::Back::LotteryVariant,    db::Back::ShowUpdate,         db::Back::ChatImportClears,
    db::Back::HalfLimitedNumbers, db::Back::LanResetDeclined,  db::Back::CustomerSortByName,
    db::Back::TransferRowLimit,  db::Back::ClosedNumberCheck,  db::Back::ChatAmountOrder,
    db::Back::DeleteAfterSending, db::Back::HighlightOverLimit,
};

// The row read at once holds every column at its place, as the single reads give it.
TEST(Settings, RowReadHoldsEachColumnAtItsPlace)
{
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    // Fills all 26 columns with texts that differ, v1 to v26, so that a row read shifted by one
    // place or with two columns swapped can't match by chance.
    for (int n = 1; n <= 26; ++n)
        run(*file, backc(n), {u"v%1"_s.arg(n)});
    db::Settings settings(*file);
    const db::BackcRow row = settings.backcRow();
    for (db::Back column : kAllColumns) {
        // Ties the enumerator's value to the column number: the column with value 22 must give
        // "v22". Renumbering db::Back breaks this.
        EXPECT_EQ(s(row.text(column)), s(u"v%1"_s.arg(int(column)))) << s(db::columnName(column));
        // Compares the two ways of reading with each other, so the single-column query and the
        // whole-row query can't drift apart.
        EXPECT_EQ(s(settings.text(column)), s(row.text(column))) << s(db::columnName(column));
    }
    // "v22" is no number, so the typed getter of the row needs a numeric text. backcRow() is
    // called again because the row fetched earlier predates this write.
    run(*file, backc(22), {u"75"_s});
    EXPECT_EQ(settings.backcRow().transferRowLimit(), 75);
}

// A missing column is tolerated when reading but not when writing: a default can stand in for a
// value that was never stored, while a write quietly dropped would lose the user's choice.
TEST(Settings, FileWithoutBack26ReadsItAsEmptyAndRefusesToWriteIt)
{
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    // The row of a file upgraded from the older release: back .. back25.
    QStringList columns;
    // One placeholder per column; names, marks and values grow together in the loop, which keeps
    // value n under column n.
    QStringList marks;
    QVariantList values;
    for (int n = 1; n <= 25; ++n) {
        // The cast runs through every number from 1 to 25, so columnName has to give a column name
        // for each of them.
        columns << db::columnName(db::Back(n));
        marks << u"?"_s;
        values << u"1"_s;
    }
    file->run(u"DROP TABLE backc"_s);
    // join() puts its separator only between names, so the type of the last column is appended
    // separately: "back TEXT, back2 TEXT" and so on up to "back25 TEXT".
    file->run(u"CREATE TABLE backc (%1)"_s.arg(columns.join(u" TEXT, "_s) + u" TEXT"_s));
    run(*file, u"INSERT INTO backc (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s)), values);

    // Made after the table was replaced, so whatever it learns about the columns comes from the
    // narrower table.
    db::Settings settings(*file);
    EXPECT_EQ(s(settings.text(db::Back::HighlightOverLimit)), "");
    // Must be a definite off, since an empty optional would not equal false.
    EXPECT_EQ(settings.highlightOverLimit(), false);
    EXPECT_EQ(s(settings.backcRow().text(db::Back::HighlightOverLimit)), "");
    EXPECT_EQ(settings.closedNumberCheck(), true); // the rest of the row reads as stored
    EXPECT_THROW(settings.setHighlightOverLimit(true), db::DbError);
}

// Unlike a missing column, a missing row has no default: getters, grouped reads and setters all
// have to throw.
TEST(Settings, TableWithoutItsRowIsAnErrorBothWays)
{
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    run(*file, u"delete from cstr"_s);
    run(*file, u"delete from backc"_s);
    db::Settings settings(*file);
    EXPECT_THROW(settings.dataFolder(), db::DbError);
    EXPECT_THROW(settings.location(), db::DbError);
    // An UPDATE that matches no row is not an SQL error by itself, so a setter has to notice that
    // nothing was changed and throw.
    EXPECT_THROW(settings.setRole(db::Role::Server), db::DbError);
    EXPECT_THROW(settings.tickCounter(), db::DbError);
    EXPECT_THROW(settings.backcRow(), db::DbError);
    EXPECT_THROW(settings.setTickCounter(1), db::DbError);
    // The failed setRole must not have added a row to make its write succeed.
    EXPECT_EQ(s(readText(*file, u"select count(*) from cstr"_s)), "0");
}

// A flag a client sets again after the server read it stays for the next refresh.
TEST(Settings, ArrivalFlagIsClearedOnlyWhileItStands)
{
    testsupport::ProgramFolder folder;
    auto file = folder.connect();
    db::Settings settings(*file);
    settings.setArrivalFlag(true);
    // The result tells the caller whether this call did the clearing: true here, because "1" was
    // replaced by "0".
    EXPECT_TRUE(settings.clearArrivalFlag());
    EXPECT_EQ(s(readText(*file, u"select back4 from backc"_s)), "0");
    // The flag is already "0", so a second call has nothing to take and reports false.
    EXPECT_FALSE(settings.clearArrivalFlag());
    // Text that is neither "0" nor "1" doesn't count as a standing flag: the call returns false
    // and leaves "x" in place instead of overwriting it with "0".
    run(*file, backc(4), {u"x"_s});
    EXPECT_FALSE(settings.clearArrivalFlag());
    EXPECT_EQ(s(readText(*file, u"select back4 from backc"_s)), "x");
}

// Several values of one table read with one statement; on a window's file that opens at the first statement.
TEST(Settings, GroupedReadsOnAWindowsFile)
{
    testsupport::ProgramFolder folder;
    {
        // The inner scope lets go of this connection before the window's file is made, so the
        // reads below go through a file that did not take part in the writes.
        auto file = folder.connect();
        run(*file, u"update cstr set cstr2 = ?, tran = '1'"_s, {u"\\\\host"_s});
        run(*file, u"update disp set disp1 = '1', disp2 = '', disp3 = '0'"_s);
        run(*file, u"update autocut set ex = '1', tim = '600000', co = 'x'"_s);
    }
    const db::FileRef window = db::File::make(folder.connectionString());
    const db::Settings settings(window);
    // Neither making the file nor wrapping it in Settings may open it; the location() call that
    // follows is the first statement.
    EXPECT_FALSE(window->isOpen());
    const db::DataLocation where = settings.location();
    EXPECT_EQ(s(where.dataFolder), "\\\\host");
    EXPECT_EQ(where.role, db::Role::LanClient);
    EXPECT_TRUE(window->isOpen());
    const db::DisplayOptions disp = settings.displayOptions();
    // The stored texts "1", "" and "0" give on, none and off, joined without separators.
    EXPECT_EQ(s(shown(disp.askCustomerName) + shown(disp.keySounds) + shown(disp.autoRun)), "onnoneoff");
    const db::AutoCut cut = settings.autoCut();
    // An unreadable value affects only its own field: co holds "x" and gives none, while the flag
    // and the interval 600000 from the same row still come through.
    EXPECT_EQ(s(shown(cut.on) + u","_s + shown(cut.interval) + u","_s + shown(cut.count)), "on,600000,none");
}

} // namespace
