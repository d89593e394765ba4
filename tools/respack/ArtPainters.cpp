/*
 * Turns a recipe's painter name and text settings into a drawing call. The painter is looked up in
 * one shared table and handed the canvas, the cell index and the settings, which it parses as it
 * asks for them.
 */
#include "ArtPainters.h"

#include "SourceText.h"

int ArtSettingsView::number(const std::string& name, int fallback) const {
    auto found = settings_.find(name);
    if (found == settings_.end()) return fallback;
    std::optional<int64_t> value = SourceText::parseNumber(found->second);
    // The upper bound is the largest 0xRRGGBB value, so colours pass through the same check as
    // plain numbers.
    if (!value || *value < -100000 || *value > 0xFFFFFF)
        throw ContentError(where_, "setting " + name + "='" + found->second + "' is not a number");
    return static_cast<int>(*value);
}

Rgba ArtSettingsView::colour(const std::string& name, Rgba fallback) const {
    if (settings_.find(name) == settings_.end()) return fallback;
    // The name is known to be present here, so the 0 is never used as a fallback.
    return opaque(static_cast<uint32_t>(number(name, 0)));
}

std::string ArtSettingsView::text(const std::string& name, const std::string& fallback) const {
    auto found = settings_.find(name);
    return found == settings_.end() ? fallback : found->second;
}

namespace ArtPainters {

const ArtPainterTable& all() {
    static const ArtPainterTable table = [] {
        ArtPainterTable t;
        addBoardPainters(t);
        addFigurePainters(t);
        addWidgetPainters(t);
        addScenePainters(t);
        addSplashPainters(t);
        return t;
    }();
    return table;
}

void paint(const std::string& painter, Canvas& cell, int index, const ArtSettingsView& settings) {
    auto found = all().find(painter);
    if (found == all().end()) throw ContentError(settings.where(), "there is no painter '" + painter + "'");
    found->second(cell, index, settings);
}

}  // namespace ArtPainters
