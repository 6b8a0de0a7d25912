// The program's entry. Its arguments are ignored.

#include "start_program.h"
#include "qt/platform/application.h"

int main(int argc, char *argv[])
{
    velorith::qt::Application application(argc, argv);
    velorith::qt::StartProgram(application);
    return application.Run();
}
