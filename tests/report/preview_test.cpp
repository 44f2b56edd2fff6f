// The print preview opens at its report's zoom, and its zoom box says so.
#include "report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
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
        double factor = 0;
        QString shown;
        bool fitting = true;
        // Read once the dialog has settled, then closed as the clerk would.
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const auto* view = dialog->findChild<QPrintPreviewWidget*>();
            const auto* box = dialog->findChild<QComboBox*>();
            if (view && box) {
                factor = view->zoomFactor();
                shown = box->currentText();
                fitting = view->zoomMode() != QPrintPreviewWidget::CustomZoom;
            }
            dialog->close();
        });
        report::preview().show(d);
        EXPECT_NEAR(factor, zoom / 100.0, 1e-9) << zoom;
        EXPECT_EQ(shown, QString::number(zoom) + QLatin1Char('%'));
        EXPECT_FALSE(fitting) << zoom;
    }
}

} // namespace
