#include "game/meta/AchievementsScreen.h"
