/*
 * Declares the dialog and the global pointer that its constructor sets.
 */
#pragma once
// The About dialog.

#include <QDialog>

class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget *parent = nullptr);
};

extern TAbout *About;
