// velorith-cli: the name number of a first name and a surname, from the
// command line.

#include "cli.h"

int main(int argc, char *argv[])
{
    return velorith::RunCli(argc, argv);
}
