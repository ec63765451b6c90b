/*
 * Takes the about text first as a plain string, then the dialog that shows it. The dialog's label
 * must hold exactly what AboutText() returns, so the checks on the string hold for the screen too.
 */
#include "ui/AboutDialog.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace curvista {
namespace {

TEST(AboutDialogTest, TextIsSixPartsWithAnEmptyLineBetween) {
    const QString text = AboutText();
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_FALSE(text.contains("\n\n\n"));
    const QStringList parts = text.split("\n\n");
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(parts[0], QString(20, ' ') + "CURVISTA");
    EXPECT_EQ(parts[1], QString(10, ' ') + "Version 1.0 (a:16feb1995)");
    EXPECT_EQ(parts[3], QString(15, ' ') + "Compliments of:");
    // Parts 2, 4 and 5 have no fixed wording here; they must be one line each and not blank.
    for (const int free : {2, 4, 5}) {
        EXPECT_FALSE(parts[free].trimmed().isEmpty()) << free;
        EXPECT_FALSE(parts[free].contains('\n')) << free;
    }
    EXPECT_TRUE(parts[2].contains("polar")) << parts[2].toStdString();
}

TEST(AboutDialogTest, ShowsTheTextInItsFrameAndOkClosesIt) {
    AboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "About CURVISTA");
    EXPECT_EQ(dialog.size(), QSize(TwipsToPixelsX(4335), TwipsToPixelsY(5100)));
    // Equal minimum and maximum sizes mean the user can't resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    auto* frame = dialog.findChild<QFrame*>("fraAbout");
    auto* label = dialog.findChild<QLabel*>("lblAbout");
    auto* ok = dialog.findChild<QPushButton*>("cmdAbout");
    ASSERT_TRUE(frame && label && ok);
    EXPECT_EQ(label->parentWidget(), frame);
    EXPECT_EQ(label->text(), AboutText());
    EXPECT_TRUE(label->wordWrap());
    // The height the wrapped text needs at the label's present width; a longer text fails here
    // first.
    EXPECT_LE(label->heightForWidth(label->width()), label->height()); // nothing is cut off
    EXPECT_TRUE(frame->rect().contains(label->geometry()));
    EXPECT_TRUE(dialog.rect().contains(frame->geometry()));
    EXPECT_TRUE(dialog.rect().contains(ok->geometry()));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(dialog.focusWidget(), ok);

    dialog.show();
    // The click must both set the result and hide the dialog, so it is shown first.
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace curvista
