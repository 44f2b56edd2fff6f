// The start's checks of a book: the quick one sees a file that is no database or is cut at its tail without reading
// the book; the full one, on its own thread, sees a damaged page inside.
#include "db/dataset.h"
#include "db/filecheck.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testsupport::ProgramFolder;

// A book of a few hundred pages whose rows carry a mark, so that a page of rows can be found in the file.
void fillBook(const ProgramFolder& folder)
{
    auto c = folder.connect();
    db::execute(*c, QStringLiteral("insert into tball (num, h, cus, codeins) with recursive n(i) as (select 1 union all "
                                   "select i + 1 from n where i < 20000) select substr('00' || (i % 1000), -3), i, "
                                   "'PAGEMARK' || i, 'h3' from n"));
}

void edit(const QString& path, const std::function<void(QFile&, const QByteArray&)>& change)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    change(f, bytes);
}

struct Damage {
    const char* name;
    std::function<void(QFile&, const QByteArray&)> change;
    bool quickSees;  // the quick check refuses the file
    bool fullSees;   // the full check reports damage
};

class FileCheck : public ::testing::TestWithParam<Damage> {};

TEST_P(FileCheck, EachCheckSeesWhatItCan)
{
    ProgramFolder folder;
    fillBook(folder);
    edit(folder.dbPath(), GetParam().change);

    bool refused = false;
    try {
        auto c = db::Connection::open(folder.connectionString());
        db::quickFileCheck(*c);
    } catch (const db::DbError& e) {
        refused = true;
    }
    EXPECT_EQ(refused, GetParam().quickSees);
    EXPECT_EQ(!db::fullFileCheck(folder.dbPath()).isEmpty(), GetParam().fullSees);
}

qint64 pageSizeOf(const QByteArray& bytes)
{
    const int size = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    return size == 1 ? 65536 : size;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileCheck,
    ::testing::Values(
        Damage{"sound", [](QFile&, const QByteArray&) {}, false, false},
        Damage{"cutAtItsTail",
               [](QFile& f, const QByteArray& b) { f.resize(b.size() - 3 * pageSizeOf(b)); }, true, true},
        Damage{"cutInsideAPage", [](QFile& f, const QByteArray& b) { f.resize(b.size() - 100); }, true, true},
        Damage{"notADatabase",
               [](QFile& f, const QByteArray& b) {
                   f.seek(0);
                   f.write(QByteArray("this is no database file").leftJustified(b.size(), ' '));
               },
               true, true},
        Damage{"pageSizeWrong",
               [](QFile& f, const QByteArray&) {
                   f.seek(16);
                   f.write(QByteArray("\x03\x00", 2));
               },
               true, true},
        // Inside the book: only a check of every page sees it.
        Damage{"pageOfTheBook",
               [](QFile& f, const QByteArray& b) {
                   const qint64 page = b.indexOf("PAGEMARK10000") / pageSizeOf(b);
                   f.seek(page * pageSizeOf(b));
                   f.write(QByteArray(16, char(0xff)));
               },
               false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullFileCheck, ReportsOnTheStartingThreadAndStopsWhenReleased)
{
    ProgramFolder folder;
    fillBook(folder);
    {
        db::FullFileCheck check(folder.dbPath());
        QSignalSpy done(&check, &db::FullFileCheck::finished);
        check.start();
        ASSERT_TRUE(done.wait(30000));
        EXPECT_EQ(done.first().first().toString(), QString());
    }
    // Released at once: it waits for its thread and says nothing.
    auto check = std::make_unique<db::FullFileCheck>(folder.dbPath());
    QSignalSpy done(check.get(), &db::FullFileCheck::finished);
    check->start();
    check.reset();
    QTest::qWait(50);
    EXPECT_EQ(done.count(), 0);
}

} // namespace
