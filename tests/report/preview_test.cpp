// The print preview opens at its report's zoom, and its zoom box says so; it lays out only the pages it shows.
#include "report/previewdialog.h"
#include "report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Preview, OpensAtTheReportsZoom)
{
    for (const int zoom : {150, 160, 130, 75}) {
        report::Document d;
        d.title = QStringLiteral("ทดสอบ");
        d.zoom = zoom;
        report::TextItem t;
        t.text = QStringLiteral("หน้าที่");
        t.rect = QRectF(10, 10, 50, 10);
        d.pages.append(report::Page{});
        d.pages.last().texts.append(t);
        int factor = 0;
        QString shown;
        // Read once the dialog has settled, then closed as the clerk would.
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            factor = dialog->zoom();
            shown = dialog->zoomBox()->lineEdit()->text();
            dialog->close();
        });
        report::preview().show(d);
        EXPECT_EQ(factor, zoom);
        EXPECT_EQ(shown, QString::number(zoom) + QLatin1Char('%'));
    }
}

TEST(Preview, PagesOnAndCountsThePagesWhileItIsOpen)
{
    report::Report r;
    r.title = QStringLiteral("ทดสอบ");
    r.detail = {7, {report::Item::field(QStringLiteral("n"), 0, 20).named("n")}};
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 5000; ++i)
        rows.append(QVector<QVariant>{i});
    report::Pages pages(r, std::make_unique<db::MemoryRows>(QStringList{QStringLiteral("n")}, rows), QDateTime());
    report::PreviewDialog dialog(pages);
    dialog.show();
    EXPECT_FALSE(pages.complete());
    dialog.showPage(2);
    EXPECT_EQ(dialog.currentPage(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.complete(); }, 10000));
    const int last = pages.knownPages() - 1;
    dialog.showPage(last + 1); // past the end: stays
    EXPECT_EQ(dialog.currentPage(), 2);
    dialog.showPage(last);
    EXPECT_EQ(dialog.currentPage(), last);
}

} // namespace
