/*
 * Constructing the dialog publishes it through the global About and titles it.
 */
#include "about_unit.h"

TAbout *About = nullptr;

TAbout::TAbout(QWidget *parent)
    : QDialog(parent)
{
    About = this;
    setWindowTitle(QStringLiteral("О программе"));
}
