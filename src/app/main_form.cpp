/*
 * Sets the application title, then has the application create the two forms, YouNameAndPlanet
 * before About.
 */
#include "main_form.h"

#include "about_unit.h"
#include "main_unit.h"
#include "platform/application.h"

void StartProgram(velorith::Application &application)
{
    application.SetTitle(QString::fromUtf8(kApplicationTitle));
    application.CreateForm(YouNameAndPlanet);
    application.CreateForm(About);
}
