/*
 * Checks the equivalence-scheme dialog: its title, size and the places and captions of its two
 * buttons and scroll box, that the circuit picture really holds drawn lines, and that closing it
 * by the Cancel button or by reject both make exec return 2.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

#include "machines/TEquiavalenceScheme.h"
#include "machines/qt/TEquiavalenceSchemeWindow.h"

namespace {

TEST(EquivalenceSchemeWindow, LaysOutTheCircuitAndItsButtons)
{
    TEquiavalenceSchemeWindow window;
    EXPECT_EQ(window.windowTitle().toStdString(), "Схема замещения электро-механического блока");
    EXPECT_EQ(window.size(), QSize(460, 276));
    EXPECT_EQ(window.ParamsMBtn->geometry(), QRect(126, 242, 75, 25));
    EXPECT_EQ(window.CancelBtn->geometry(), QRect(258, 242, 75, 25));
    EXPECT_EQ(window.ParamsMBtn->text().toStdString(), "&Параметры");
    EXPECT_EQ(window.CancelBtn->text().toStdString(), "&Закрыть");
    EXPECT_TRUE(window.ParamsMBtn->isDefault());
    auto* scroll = window.findChild<QScrollArea*>("ScrollBox1");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->geometry(), QRect(6, 6, 440, 213));
    EXPECT_EQ(scroll->parentWidget()->geometry(), QRect(4, 4, 452, 225));
    EXPECT_EQ(window.Image1->size(), QSize(1524, 537));
    // The circuit is drawn: the picture is not blank.
    const QImage image = window.Image1->pixmap().toImage();
    // Every third pixel in each direction is sampled, and more than 200 of them darker than
    // mid-grey shows lines were drawn rather than a blank picture.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

TEST(EquivalenceSchemeWindow, ClosesWithTheCancelResult)
{
    for (bool byEscape : {false, true}) {
        TEquiavalenceSchemeWindow window;
        // A zero-delay timer fires only after exec has started its event loop, so the close
        // happens inside the modal run.
        QTimer::singleShot(0, &window, [&window, byEscape] {
            if (byEscape)
                window.reject();
            else
                window.CancelBtn->click();
        });
        EXPECT_EQ(window.exec(), 2) << byEscape;
    }
}

} // namespace
