#include "puzzle.h"
