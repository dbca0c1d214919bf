#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading members of a record. Each function returns true and sets `out` when `obj` is an
// object whose member `name` has a fitting value; otherwise `out` keeps its value (the
// record's default) and the function returns false. Nothing here throws.
namespace engine {

// Integral numbers within int range; 3.0 counts as integral, 3.5 does not.
bool ReadField(const nlohmann::json& obj, const char* name, int& out);
// Any finite number that stays finite as a float.
bool ReadField(const nlohmann::json& obj, const char* name, float& out);
bool ReadField(const nlohmann::json& obj, const char* name, double& out);
// true/false only; numbers are not booleans.
bool ReadField(const nlohmann::json& obj, const char* name, bool& out);
bool ReadField(const nlohmann::json& obj, const char* name, std::string& out);
// Arrays are taken whole: one unfit element keeps the default list.
bool ReadField(const nlohmann::json& obj, const char* name, std::vector<int>& out);
bool ReadField(const nlohmann::json& obj, const char* name, std::vector<float>& out);
bool ReadField(const nlohmann::json& obj, const char* name, std::vector<std::string>& out);

}  // namespace engine
