// KanbanCheck1300: the settings program of the kanban inspection add-in, started by the manager.
#include "addins/KanbanCheck1300/kanbanform.h"
#include "addins/common/addinmain.h"

int main(int argc, char **argv) {
    return runAddin(argc, argv, addinprograms::kanbanCheck(),
                    [] { return std::make_unique<kanban::TKanbanMainForm>(storeHandshakeKey()); });
}
