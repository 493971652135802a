// The macro document as JSON, for dump and build and for any command that takes or prints
// a document. Texts are UTF-8 in JSON and code page 932 in the document.
//
// Shape: {"fileVersion": 4, "groups": [ {"title", "comment", "symbol", "enabled",
//   "startMatch", "stopMatch", "startConditions": [3 x condition], "stopConditions": [...],
//   "events": [ {"kind", "kindName", "loopDepth", "branchDepth", "wait",
//                "params": [5 x {"option1".."option4", "x", "y", "z", "a", "text"}],
//                "colorPattern": [16 integers]} ] } ] }
// A condition is {"category", "detail", "option3", "option4", "text", "x", "y", "z", "a"}.
// The five file kinds keep two paths in one text field; their params[0] also carries
// "text2", the second path (bytes 125 on).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "document/model.h"

namespace qv::cli {

using Json = nlohmann::ordered_json;

// Events are each group's stored events, expanded as the editor loads them.
Json DocumentToJson(const MacroDocument& doc, int fileVersion = 4);
Json GroupToJson(const MacroDocument& doc, int group);
Json EventToJson(const Event& e);
Json ConditionToJson(const Condition& c);
Json VariablesToJson(const VariableBlock& vars);

// Builds a document from JSON: groups in order, each group's events written back into the
// store as the editor writes them back (narrowing included). Missing keys are zero or empty;
// "kind" is a code 1..39 or a kind name. On an error `error` says where and `out` is
// unchanged.
bool DocumentFromJson(const Json& in, MacroDocument& out, std::string& error);
bool EventFromJson(const Json& in, Event& out, std::string& error);
bool ConditionFromJson(const Json& in, Condition& out, std::string& error);

}  // namespace qv::cli
