// The balance report's chart: three panels over the same level axis, one colour per skill. The first-try win
// rate (each level faint, a bold bar over each band of ten levels), the mean and worst tries, and the coins
// per win on a log scale.
#pragma once

#include <string>
#include <vector>

#include "apps/sim/BalanceFigures.h"

namespace Tolvane::Sim {

// `levels`: the levels asked for (the axis's length); `title`: a line that says what was run.
std::string BalanceChartSvg(const std::vector<SkillFigures>& skills, int levels, const std::string& title);

// The colour a skill is drawn in.
const char* SkillColour(const std::string& skill);

}  // namespace Tolvane::Sim
