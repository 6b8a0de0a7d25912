#pragma once
// The main window: the two name fields and the Calculate button on a green
// strip at the top, and below it the content panel, which shows the
// instruction page in the browser until a calculation covers it with the
// number's text in the rich text view. What it says and does is the program
// model's (model/); this class draws it and takes input.
//
// The controls keep their stored names (Edit1, BitBtn1 …) in the form's
// generated Ui, which the window holds to itself; the handlers are named
// after them and run through the application's guard, so a failure ends up
// in the error box.

#include <QWidget>

#include <memory>

namespace Ui {
class TYouNameAndPlanet;
}

class TYouNameAndPlanet : public QWidget {
    Q_OBJECT

public:
    // Sets YouNameAndPlanet, lays out the stored controls and runs FormCreate.
    explicit TYouNameAndPlanet(QWidget *parent = nullptr);
    ~TYouNameAndPlanet() override;

    TYouNameAndPlanet(const TYouNameAndPlanet &) = delete;
    TYouNameAndPlanet &operator=(const TYouNameAndPlanet &) = delete;

    // Runs once while the window is created: the instruction page, and the
    // browser fitted to the panel.
    void FormCreate();
    // "Рассчитать": the name number of the two fields, and its text.
    void BitBtn1Click();
    // "о программе": the About dialog, modally.
    void AboutButtonClick();
    // The text of `number` in the rich text view, over the instruction page.
    void ShowNumberText(int number);

    // Each showing keeps the stored place where the window fits on the
    // screen, and moves the window onto the screen where it would not.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyStoredLook();
    void ApplyCaptions();
    void MakeReadableByKeyboard();
    void LoadPlaceholderText();

    std::unique_ptr<Ui::TYouNameAndPlanet> ui;
};

// The single main window, from its creation to exit.
extern TYouNameAndPlanet *YouNameAndPlanet;
