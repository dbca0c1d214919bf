#pragma once
#include <string>
#include <string_view>

namespace engine {

// The words a voice clip's name spells, lower case and separated by single spaces:
// "JustMiss" gives "just miss", "IAmMariaYourAssistent" "i am maria your assistent",
// "3_2_1 _GO" "3 2 1 go", "Small_Hit1" "small hit 1".
std::string SpokenWords(std::string_view clipName);

}  // namespace engine
