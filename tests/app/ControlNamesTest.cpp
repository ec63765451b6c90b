// Every window of the program walked widget by widget: what assistive technology says of each
// control, the labels' buddies, and the access keys of each window and menu.
#include "app/MainWindow.h"
#include "ui/AboutDialog.h"
#include "ui/ConfigurationDialog.h"
#include "ui/FigureButton.h"
#include "ui/ModifyDialog.h"
#include "ui/PlotSettingsDialog.h"
#include "ui/PolarSettingsDialog.h"

#include "Gui.h"
#include "RunDirectory.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// The program's windows: the main window of twelve figures (the last one polar), the page
// window of figure 1 and every dialog.
class EveryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureGui();
        test::WriteRunDirectory(dir_, "xxxxxxxxxxxp");
        fs::current_path(dir_.path());
        main_ = std::make_unique<MainWindow>(program_, kLetter, std::nullopt);
        main_->OpenFigure(0);
        ASSERT_TRUE(main_->page);
        windows_ = {main_.get(), main_->page.data()};
        dialogs_.push_back(std::make_unique<ModifyDialog>(program_, 1, AxisWindow{}, 1));
        dialogs_.push_back(std::make_unique<ModifyDialog>(program_, 12, AxisWindow{}, 1));
        dialogs_.push_back(std::make_unique<PlotSettingsDialog>(program_.data.plt));
        dialogs_.push_back(std::make_unique<PolarSettingsDialog>(program_.data.pol));
        dialogs_.push_back(std::make_unique<ConfigurationDialog>(program_.data.paths));
        dialogs_.push_back(std::make_unique<AboutDialog>());
        for (const auto& dialog : dialogs_)
            windows_.push_back(dialog.get());
    }
    void TearDown() override {
        dialogs_.clear();
        main_.reset();
        fs::current_path(previous_);
    }

    fs::path previous_ = fs::current_path();
    test::TempDir dir_;
    Program program_;
    std::unique_ptr<MainWindow> main_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
    std::vector<QWidget*> windows_;
};

// The system's own widgets, not Qt's parts of them (a menu bar's extension button).
std::vector<QWidget*> Widgets(QWidget* window) {
    std::vector<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().startsWith(QLatin1String("qt_")) && w->window() == window)
            widgets.push_back(w);
    return widgets;
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           dynamic_cast<const PicturePanel*>(w);
}

std::string Spoken(QWidget* w) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
    return control ? control->text(QAccessible::Name).trimmed().toStdString() : std::string();
}

std::string Named(const QWidget* w) {
    return w->window()->metaObject()->className() + std::string(" ") +
           w->objectName().toStdString() + " \"" + Spoken(const_cast<QWidget*>(w)) + "\"";
}

TEST_F(EveryWindow, EveryControlHasANameAndEveryLabelOfAControlItsBuddy) {
    // Labels that label no control: axis numbers, status lines, headings of a column or a
    // group, the texts of the About and configuration dialogs.
    const std::set<std::string> ofNoControl = {"lblXaxis",   "lblYaxis", "lblStatus", "lblShowScrn",
                                               "lblShowPrt", "lblFsize", "Label1",    "Label2",
                                               "lblFile",    "lblRun",   "lblAbout"};
    int controls = 0;
    for (QWidget* window : windows_) {
        for (QWidget* w : Widgets(window)) {
            if (IsControl(w)) {
                ++controls;
                EXPECT_FALSE(w->objectName().isEmpty()) << Named(w);
                EXPECT_FALSE(Spoken(w).empty()) << Named(w);
            }
            const auto* label = qobject_cast<QLabel*>(w);
            if (!label) continue;
            if (QWidget* buddy = label->buddy()) {
                EXPECT_TRUE(IsControl(buddy)) << Named(w);
                EXPECT_EQ(buddy->window(), window) << Named(w);
            } else {
                EXPECT_TRUE(ofNoControl.contains(label->objectName().toStdString())) << Named(w);
            }
        }
    }
    EXPECT_GT(controls, 100);
    // A control without a caption of its own is spoken of by its label.
    ModifyDialog& modify = static_cast<ModifyDialog&>(*dialogs_[0]);
    EXPECT_EQ(Spoken(modify.txtYmajor), "Y axis major intervals");
    EXPECT_EQ(Spoken(main_->cmdFigure[0]), "1: Caption 1");
}

// A caption with an ampersand shows it: the label is its button's buddy, not an access key.
TEST_F(EveryWindow, AFigureCaptionShowsItsAmpersand) {
    test::WritePlotFile(dir_, "AMP.PLT", "xx",
                        [](int n) { return "Gas & oil " + std::to_string(n); });
    ASSERT_TRUE(main_->LoadPlotFile("AMP.PLT"));
    QLabel* label = main_->lblFigure[0];
    EXPECT_EQ(label->buddy(), main_->cmdFigure[0]);
    QLabel plain(QStringLiteral("Gas & oil 1"));
    plain.setFont(label->font());
    plain.resize(label->size());
    const auto picture = [](QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(picture(label), picture(&plain));
}

// Two controls of one window on one access key would only take the focus in turn: none share
// one, but the figure buttons from the tenth on, which press the figure of the digit. In a
// menu too, each access key is one item's.
TEST_F(EveryWindow, NoTwoControlsOfAWindowOrItemsOfAMenuShareAnAccessKey) {
    const auto key = [](const QString& text) { return QKeySequence::mnemonic(text); };
    for (QWidget* window : windows_) {
        std::map<QKeySequence, std::vector<QWidget*>> owners;
        for (QWidget* w : Widgets(window)) {
            QString text;
            if (const auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            if (const auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                text = label->text();
            if (const auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
            if (!key(text).isEmpty()) owners[key(text)].push_back(w);
        }
        std::map<QKeySequence, std::vector<std::string>> menuBar;
        if (auto* main = qobject_cast<QMainWindow*>(window))
            for (const QAction* action : main->menuBar()->actions())
                if (!key(action->text()).isEmpty())
                    menuBar[key(action->text())].push_back(action->text().toStdString());
        for (const auto& [sequence, widgets] : owners) {
            const bool figures = std::all_of(widgets.begin(), widgets.end(), [](QWidget* w) {
                return dynamic_cast<FigureButton*>(w) != nullptr;
            });
            EXPECT_TRUE(widgets.size() == 1 || figures)
                << sequence.toString().toStdString() << " " << Named(widgets[0]) << " and "
                << Named(widgets[1]);
            EXPECT_FALSE(menuBar.contains(sequence)) << sequence.toString().toStdString();
        }
        for (const auto& [sequence, items] : menuBar)
            EXPECT_EQ(items.size(), 1u) << sequence.toString().toStdString();
    }
    std::vector<QList<QAction*>> menus = {main_->page->picDataGrid->actions()};
    for (QMenu* menu : main_->findChildren<QMenu*>())
        menus.push_back(menu->actions());
    for (const auto& actions : menus) {
        std::map<QKeySequence, std::vector<std::string>> items;
        for (const QAction* action : actions)
            if (!key(action->text()).isEmpty())
                items[key(action->text())].push_back(action->text().toStdString());
        for (const auto& [sequence, texts] : items)
            EXPECT_EQ(texts.size(), 1u) << texts[0] << " and " << texts.back();
    }
}

} // namespace
} // namespace curvista
