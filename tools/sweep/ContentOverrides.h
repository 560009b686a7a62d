#pragma once
// Turns a variant into content the game reads as it reads its own: a copy of the content
// folder in which the data asset files the parameters name carry the variant's values. The
// runs load that folder (--content), so a value reaches the game through the same loader,
// with the same checks, as a shipped one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sweep/SweepDefinition.h"

namespace tools::sweep {

// The asset files one parameter changes (relative to the content folder), in name order.
struct Target {
  std::vector<std::filesystem::path> files;
};

// Checks every parameter against the content folder: its assets exist and each holds the
// field, a number (or a list of numbers) where a factor scales it, and a value of the same
// kind where a value replaces it. None, with one sentence naming the parameter, the asset
// and the field, on the first fault.
std::optional<std::vector<Target>> ResolveTargets(const Definition& definition, const std::filesystem::path& content,
                                                  std::string& error);

// The asset's fields after the variant's changes; `document` is the asset file as read.
bool ApplyVariant(const Definition& definition, const std::vector<Target>& targets, const Variant& variant,
                  const std::filesystem::path& relative, Json& document, std::string& error);

// Writes the variant's content folder at `folder` (made whole in a temporary folder beside it
// and then renamed, so a folder that exists is complete). Kept when it exists already.
bool WriteVariantContent(const Definition& definition, const std::vector<Target>& targets, const Variant& variant,
                         const std::filesystem::path& content, const std::filesystem::path& folder, std::string& error);

// A digest of every file of the content folder (names and bytes): runs of one content only
// ever mix with runs of the same.
std::string ContentDigest(const std::filesystem::path& content);

}  // namespace tools::sweep
