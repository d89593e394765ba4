// The rule state a new board starts from, once its cells, size, colours and goal are set up: no
// items, no chain, no clear, no pending holes, nothing scored or removed, the playable cells and
// the joker threshold counted from the cells, the level not over, the board idle, the score and
// the message and popup queues empty. The level lifecycle places the figure and times the level
// after it.
#pragma once

void resetRulesForNewBoard();
