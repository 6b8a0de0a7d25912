#pragma once
// The About dialog: the product's name, the terms on which it may be used,
// where its texts come from, and two links to the maker's site. What it says
// and opens is the program model's (model/about_dialog.h). It is
// created hidden at start, shown modally by the main window's About button
// and hidden again when closed; its captions are set once, at creation.

#include <QDialog>

#include <memory>

namespace Ui {
class TAbout;
}

class TAbout : public QDialog {
    Q_OBJECT

public:
    // Sets About, lays out the stored controls and runs FormCreate.
    explicit TAbout(QWidget *parent = nullptr);
    ~TAbout() override;

    TAbout(const TAbout &) = delete;
    TAbout &operator=(const TAbout &) = delete;

    // Runs once while the dialog is created: the captions of L1, L2, l5.
    void FormCreate();
    // Opens the address L3 shows, as it reads at the time of the click.
    void L3Click();
    // Opens the maker's page about new versions.
    void l4Click();

    // Each showing starts as the first: centred over the main window, the
    // keyboard on the first link.
    void setVisible(bool visible) override;

private:
    void ApplyStoredLook();
    void MakeRoomForCaptions();
    void PlaceOverMainWindow();

    std::unique_ptr<Ui::TAbout> ui;
};

// The single About dialog, from its creation to exit.
extern TAbout *About;
