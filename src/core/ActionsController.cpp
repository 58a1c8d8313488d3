#include "core/ActionsController.h"

ActionsController* ActionsController::Instance() {
    // Deliberately never freed: subscribers that unsubscribe during shutdown still find it.
    static ActionsController* const instance = new ActionsController();
    return instance;
}
