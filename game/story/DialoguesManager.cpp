/*
 * Fills the dialogue tables once, at construction. An array index identifies a conversation, and
 * the order of the Add calls is the order of its lines, so moving a call changes what is said
 * when.
 */
#include "game/story/DialoguesManager.h"

namespace Grimward {

DialoguesManager::DialoguesManager() {
    using A = CinematicActor;
    using E = DialogueLineEmotion;
    // Indexes 0 to 4 fill all kDialogues entries; a further conversation needs that constant
    // raised first, because operator[] does not check its range.
    dialogues[0].Add(A::Hero, "OK, EXPLOSIVE HAS BEEN PLANTED.", E::Neutral);
    dialogues[0].Add(A::Hero, "I LOVE BLOWING THINGS TO KINGDOM COME.", E::Anger);
    dialogues[0].Add(A::Hero, "NOW IT'S TIME TO GET OUT OF HERE.", E::Neutral);
    dialogues[1].Add(A::Scientist, "SOMETHING WENT TERRIBLY WRONG...", E::Neutral);
    dialogues[1].Add(A::Scientist, "THIS CREATURES, THEY ARE EVERYTHERE, KILLING PEOPLE...", E::Fear);
    dialogues[1].Add(A::Hero, "SHUT UP AND FOLLOW ME. THE DROPSHIP IS UP THERE AND READY TO LUNCH.",
                     E::Neutral);
    dialogues[2].Add(A::Hero, "ANOTHER TARGET. I CAN DO THIS ALL DAY.", E::Neutral);
    // The longest exchange, six lines: the speaker is stored per line, so the scientist can cut in
    // before the hero's last one.
    dialogues[3].Add(A::Hero, "OK, HERE'S THE PLAN.", E::Neutral);
    dialogues[3].Add(A::Hero, "ONE, GET OUT OF HERE.", E::Neutral);
    dialogues[3].Add(A::Hero, "TWO, SAVE OTHER SURVIVORS.", E::Neutral);
    dialogues[3].Add(A::Hero, "THREE, FIND A WAY BACK TO EARTH.", E::Neutral);
    dialogues[3].Add(A::Scientist, "I'M GLAD YOU...", E::Neutral);
    dialogues[3].Add(A::Hero, "SHUT UP", E::Anger);
    dialogues[4].Add(A::Scientist, "WE CAN IMPROVE YOUR EQUIPMENT", E::Neutral);
    dialogues[4].Add(A::Scientist, "BUT WE NEED THE POWER CORES TO RUN THE LAB.", E::Neutral);
    dialogues[4].Add(A::Hero, "I'LL GET YOUR POWER CORE", E::Neutral);
    // Kept in an array of its own, so its index 0 is unrelated to dialogues[0].
    randomDialogues[0].Add(A::Scientist, "WE'RE ALL GONNA DIE!", E::Fear);
}

} // namespace Grimward
