#pragma once
// The whole of a settings program's main(): the application with its font and title, the main
// window made by make, loaded, and shown unless the load said to end.
#include "addins/common/addinmainform.h"

#include <functional>
#include <memory>

int runAddin(int argc, char **argv, const AddinProgram &program,
             const std::function<std::unique_ptr<TAddinMainForm>()> &make);
