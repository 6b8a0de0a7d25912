// velorith-cli: the name number of a first name and a surname, and the
// number's text, from the command line.

#include "cli.h"

#include <exception>

int main(int argc, char *argv[])
{
    // A text that cannot be loaded is handled where it is loaded; anything
    // else that goes wrong (no memory, a current folder that has gone) ends
    // here as a message instead of an abort.
    try {
        return velorith::RunCli(argc, argv);
    } catch (const std::exception &error) {
        velorith::PrintError(error.what());
        return velorith::kExitFailed;
    }
}
