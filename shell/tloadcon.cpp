#include "shell/tloadcon.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/maintenance.h"
#include "shell/onewindow.h"
#include "shell/safetycopy.h"
#include "shell/steps.h"
#include "shell/tmain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace shell {

namespace {

// cus by position: name, the ten discount columns (each followed by two spare ones), id, the ten payout rates.
constexpr int kCustomerPositions[] = {0, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr int kCustomerIdPosition = 31;
const QString kCustomerColumns = QStringLiteral("name, c3hp, c3tp, c3lp, c2hp, c2lp, c2tp, c1hp, c1lp, c4hp, c5hp, id, "
                                                "h3, t3, l3, h2, t2, l2, h1, l1, h4, h5");
constexpr int kBackcCopied = 19; // back .. back19

// What is taken from the source, read before anything is written.
struct SourceSettings {
    QVariant password;
    QVector<QVariantList> customers;
    QVariantList rates, limits, discounts; // change, change2, change3
    QVariantList backc;
    QString sharedId; // an id two source customers hold: nothing can come over
};

QString sourceFault(const QString& text)
{
    return QStringLiteral("ไฟล์ที่เลือกไม่ใช่ฐานข้อมูลของโปรแกรม ไม่มีการโหลดข้อมูล\n") + text;
}

// The first count values of the first row of a one-row table; throws DbError when it lacks them.
QVariantList firstRow(db::Dataset& d, const QString& table, int count)
{
    d.open(QStringLiteral("select * from ") + db::quoted(table));
    if (d.eof() || d.fieldCount() < count)
        throw db::DbError(QStringLiteral("ตาราง %1 ไม่มีข้อมูลครบ %2 ช่อง").arg(table).arg(count));
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values << d.field(i);
    d.close();
    return values;
}

SourceSettings readSource(const QString& sourcePath)
{
    db::Dataset d(db::Connection::openReadOnlyFile(sourcePath));
    SourceSettings s;
    s.password = firstRow(d, QStringLiteral("pass"), 1).value(0);
    d.open(QStringLiteral("select * from cus"));
    if (d.fieldCount() < 42)
        throw db::DbError(QStringLiteral("ตาราง cus มี %1 ช่อง ไม่ใช่ 43 ช่อง").arg(d.fieldCount()));
    QSet<QString> ids;
    for (d.first(); !d.eof(); d.next()) {
        QVariantList row;
        for (int p : kCustomerPositions)
            row << d.field(p);
        // id is the customers' unique key: two of one id cannot both come over.
        const QString id = d.text(kCustomerIdPosition);
        if (ids.contains(id) && s.sharedId.isNull())
            s.sharedId = id;
        ids.insert(id);
        s.customers.append(row);
    }
    d.close();
    s.rates = firstRow(d, QStringLiteral("change"), 12);
    s.limits = firstRow(d, QStringLiteral("change2"), 10);
    s.discounts = firstRow(d, QStringLiteral("change3"), 12);
    s.backc = firstRow(d, QStringLiteral("backc"), kBackcCopied);
    return s;
}

QString placeholders(int n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// Empties a one-row table and inserts its one row.
void replaceRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values)
{
    db::execute(c, QStringLiteral("delete from ") + db::quoted(table));
    db::execute(c, QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(db::quoted(table), columns.join(QStringLiteral(", ")), placeholders(columns.size())),
                values);
}

QStringList kindColumns()
{
    QStringList cols;
    for (const db::KindInfo& k : db::kinds())
        cols << QLatin1String(k.code);
    return cols;
}

} // namespace

bool importSettings(const QString& sourcePath, const db::FileRef& local, const std::function<void(int)>& progress)
{
    const auto show = [&](int percent) {
        if (progress)
            progress(percent);
    };
    show(10);
    SourceSettings source;
    try {
        source = readSource(sourcePath);
    } catch (const db::DbError& e) {
        platform::dialogs().message(sourceFault(e.text()), platform::BoxKind::Error);
        show(0);
        return false;
    }
    if (!source.sharedId.isNull()) {
        platform::dialogs().refuse(QStringLiteral("ไฟล์ที่เลือกมีลูกค้ารหัสซ้ำ ไม่มีการโหลดข้อมูล: ") + source.sharedId);
        show(0);
        return false;
    }
    show(20);
    // The settings go into the local file: its copy.
    if (!PreOperationCopy(copyletter::SettingsImport)) {
        show(0);
        return false;
    }
    // The data folder and the role of this PC stay as they are.
    show(30);
    const bool done = changeInOneTransaction(local, [&](db::Connection& c) {
        db::execute(c, QStringLiteral("update pass set pass = ?"), {source.password});
        db::execute(c, QStringLiteral("delete from cus"));
        for (const QVariantList& row : source.customers)
            db::execute(c, QStringLiteral("insert into cus (%1) values (%2)").arg(kCustomerColumns, placeholders(row.size())),
                        row);
        show(50);
        const QStringList twelve = kindColumns() << QStringLiteral("hb") << QStringLiteral("lb");
        replaceRow(c, QStringLiteral("change"), twelve, source.rates);
        replaceRow(c, QStringLiteral("change2"), kindColumns(), source.limits);
        show(60);
        replaceRow(c, QStringLiteral("change3"), twelve, source.discounts);
        QStringList backc = {QStringLiteral("back")};
        for (int i = 2; i <= kBackcCopied; ++i)
            backc << QStringLiteral("back%1").arg(i);
        // The columns after back19 of the new row stay empty.
        replaceRow(c, QStringLiteral("backc"), backc, source.backc);
    });
    show(done ? 100 : 0);
    return done;
}

void showSettingsImport(Tmain& main)
{
    showOneWindow<Tloadcon>(main.context().localConnectionString(), nullptr);
}

Tloadcon::Tloadcon(const QString& localConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Window), m_local(db::File::make(localConnectionString))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("โหลดข้อมูลการตั้งค่า"));
    path = new QLineEdit(QStringLiteral("MsAccess"), this);
    path->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("เลือกข้อมูล"), this);
    g1 = new QProgressBar(this);
    g1->setRange(0, 100);
    g1->setValue(0);
    auto* row = new QHBoxLayout;
    row->addWidget(path, 1);
    row->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(g1);
    connect(Button1, &QPushButton::clicked, this, &Tloadcon::Button1Click);
}

void Tloadcon::Button1Click()
{
    const QString chosen = platform::dialogs().openFileName(QStringLiteral("เลือกFile Access"), app().AppFolder,
                                                            QStringLiteral("Access (*.mde);;All (*)"));
    if (chosen.isEmpty())
        return;
    path->setText(chosen);
    const bool done = importSettings(chosen, m_local, [this](int percent) {
        g1->setValue(percent);
        g1->repaint();
    });
    if (done)
        platform::dialogs().message(QStringLiteral("การโหลดข้อมูลเสร็จสมบูรณ์"), platform::BoxKind::Information);
}

} // namespace shell
