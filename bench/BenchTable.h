#pragma once
// Every figure beside its floor: what the machine needs at least for the same work (the
// same pixels filled, the same cells copied, the same bytes read), measured in the same
// run, so a figure reads as a ratio that means the same on every machine.
#include <string>
#include <vector>

namespace tessarin::bench {

struct FigureAndFloor {
  std::string figure;  // a benchmark's name as it reports it, e.g. "RedrawSet/gfx:0"
  std::string floor;
  std::string target;  // what the ratio must stay below, as text ("2", "1/20"), or ""
  double most = 0;     // the ratio the target allows, 0 when there is none
};

// Registers a pair at static initialisation; returns something to assign.
int Pair(std::string figure, std::string floor, std::string target = "", double most = 0);
const std::vector<FigureAndFloor>& Pairs();

}  // namespace tessarin::bench
