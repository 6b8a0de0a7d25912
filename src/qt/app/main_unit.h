#pragma once
// The main window: the two name fields and the Calculate button on a green
// strip at the top, and below it the content panel, which shows the
// instruction page in the browser until a calculation covers it with the
// number's text in the rich text view.
//
// The controls are members under their stored names (Edit1, BitBtn1 …) and
// the handlers are named after them; every handler runs through the
// application's guard, so a failure ends up in the error box.

#include "ui_main_window.h"

#include <QWidget>

class TYouNameAndPlanet : public QWidget, public Ui::TYouNameAndPlanet {
    Q_OBJECT

public:
    // Sets YouNameAndPlanet, lays out the stored controls and runs FormCreate.
    explicit TYouNameAndPlanet(QWidget *parent = nullptr);
    ~TYouNameAndPlanet() override;

    TYouNameAndPlanet(const TYouNameAndPlanet &) = delete;
    TYouNameAndPlanet &operator=(const TYouNameAndPlanet &) = delete;

    // Runs once while the window is created: the instruction page, the
    // browser fitted to the panel.
    void FormCreate();
    // "Рассчитать": the name number of the two fields, and its text.
    void BitBtn1Click();
    // "о программе": the About dialog, modally.
    void AboutButtonClick();

    // Each showing keeps the stored place where the window fits on the
    // screen, and moves the window onto the screen where it would not.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyStoredLook();
    void MakeReadableByKeyboard();
    void LoadPlaceholderText();
};

// The single main window, from its creation to exit.
extern TYouNameAndPlanet *YouNameAndPlanet;
