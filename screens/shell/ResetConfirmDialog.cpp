// The statistics reset confirmation.
#include "screens/shell/ResetConfirmDialog.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "model/Difficulty.h"
#include "model/PuzzleStore.h"
#include "screens/shell/SkinManager.h"

// Asks for confirmation and then clears one set of statistics, chosen by a type number kept for
// the dialog's lifetime. The type is stored before the base init runs, so content built from then
// on can read it. The message and the reset button both split at the same limit, so the text names
// what the button clears.
bool ResetConfirmDialog::init(int type) {
    type_ = type;
    return vantor::DialogBase::init(0);
}

void ResetConfirmDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/reset_confirm_dialog.xml");
    // An empty node stands in for a failed layout; the lookups below then find nothing and skip
    // their setup.
    if (!content) {
        engine::log("ResetConfirmDialog: layout/reset_confirm_dialog.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    // The translated format gets exactly one string; one that does not fit falls back to English.
    const std::string message = type_ > 3 ? vantor::L_STR("RESET_STATIST_CONFIRM_2")
                                          : vantor::format(vantor::L_STR("RESET_STATIST_CONFIRM_1"), ::getName(Difficulty(type_)));
    if (auto* label = vantor::findChildById<engine::Label>(content, "label_message")) label->setString(message);
    if (auto* cancel = vantor::findChildById<vantor::FlatButton>(content, "btn_cancel"))
        cancel->setCallBack([this] { dismiss(); });
    if (auto* reset = vantor::findChildById<vantor::FlatButton>(content, "btn_reset"))
        reset->setCallBack([this] {
            // Type 3 still resets a difficulty, while 4 resets the daily statistics.
            if (type_ > 3)
                PuzzleStore::shared()->resetDailyStats();
            else
                PuzzleStore::shared()->resetStats(Difficulty(type_));
            dismiss();
        });
}
