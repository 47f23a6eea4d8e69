/*
 * Adds a handler that closes the window to its close button.
 */
#include "shell/debug/MBoxesDebugWindow.h"

void MBoxesDebugWindow::Init() {
    if (buttonClose) {
        buttonClose->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->Close();
            }
        });
    }
}
