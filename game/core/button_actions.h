#pragma once
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

template <class Owner>
using ButtonActions = std::initializer_list<std::pair<const engine::Ref<engine::Button>&, void (Owner::*)()>>;

// Each button's press calls its action on `owner` while the owner lives; a missing button is
// passed over.
template <class Owner>
void WireButtons(Owner& owner, std::type_identity_t<ButtonActions<Owner>> actions) {
    const engine::Ref<Owner> self(&owner);
    for (const auto& [button, action] : actions) {
        if (!button) continue;
        button->onClick.AddListener([self, call = action] {
            if (self) (self.get()->*call)();
        });
    }
}

}  // namespace game
