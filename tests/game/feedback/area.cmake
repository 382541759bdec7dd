# The feedback screens are tested on the game scene fixture.
test_uses(test_game_feedback game_main)
