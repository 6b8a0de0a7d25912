#pragma once
// The main window: the two name fields and the Calculate button on a green
// strip at the top (inputPanel), and below it the content panel
// (contentPanel), which shows the instruction page in its HTML view
// (instructionView) until a calculation covers it with the number's text in
// the rich text view (numberTextView). What it says and does is the program
// model's (model/); this class draws it and takes input.
//
// The controls are the form's generated Ui, which the window holds to
// itself; tests find them by their object names. The handlers run through
// the application's guard, so a failure ends up in the error box.

#include <QWidget>

#include <memory>

namespace velorith::qt {

namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Lays out the stored controls and shows the instruction page.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // Runs once while the window is created: the instruction page, and its
    // view fitted to the panel.
    void ShowInstructionPage();
    // "Рассчитать": the name number of the two fields, and its text.
    void Calculate();
    // "о программе": the About dialog, modally.
    void ShowAbout();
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

    std::unique_ptr<Ui::MainWindow> ui;
};

} // namespace velorith::qt
