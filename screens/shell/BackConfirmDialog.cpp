// The quit dialog.
#include "screens/shell/BackConfirmDialog.h"

#include "engine/scene/Node.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/ShellTheme.h"

// Builds the quit dialog from its layout and wires its buttons, one of which hands control to the
// delegate's static quit sequence.
BackConfirmDialog::~BackConfirmDialog() = default;

BackConfirmDialog* BackConfirmDialog::open() { return vantor::show<BackConfirmDialog>(0.0f); }

void BackConfirmDialog::makeContent() {
    content = buildShellLayout(nullptr, "layout/back_confirm_dialog.xml");
    // The dialog must have a content node even when its layout cannot be read.
    if (!content) content = engine::Node::create();
    dismissOnBack = true;
    // A button the layout lacks is skipped, so the others still work. These callbacks hold the
    // dialog because dismiss needs it.
    for (const char* id : {"btn_close", "btn_cancel"})
        if (auto* button = vantor::findChildById<vantor::FlatButton>(content, id)) button->setCallBack([this] { dismiss(); });
    if (auto* leave = vantor::findChildById<vantor::FlatButton>(content, "btn_leave")) leave->setCallBack([] { AppDelegate::quitApp(); });
}
