#pragma once
// The About dialog: the product's name, the terms on which it may be used,
// where its texts come from, and two links to the maker's site. What it says
// and opens is the program model's (model/about_dialog.h). It is
// created hidden at start, shown modally by the main window's About button
// and hidden again when closed; its captions are set once, at creation.

#include <QDialog>

#include <memory>

namespace velorith::qt {

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // Lays out the stored controls and sets their captions.
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    AboutDialog(const AboutDialog &) = delete;
    AboutDialog &operator=(const AboutDialog &) = delete;

    // Runs once while the dialog is created: the captions of the product's
    // name, the use note and the source note.
    void SetCaptions();
    // Opens the address the maker's link shows, as it reads at the time of
    // the click.
    void OpenMakerSite();
    // Opens the maker's page about new versions.
    void OpenNewVersionPage();

    // Each showing starts as the first: centred over the main window, the
    // keyboard on the first link.
    void setVisible(bool visible) override;

private:
    void ApplyStoredLook();
    void MakeRoomForCaptions();
    void PlaceOverMainWindow();

    std::unique_ptr<Ui::AboutDialog> ui;
};

} // namespace velorith::qt
