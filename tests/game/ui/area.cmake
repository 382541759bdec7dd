# Screens are tested on the game scene fixture.
test_uses(test_game_ui game_main)
