# The fly-in is tested on the game scene fixture.
test_uses(test_game_fly game_main)
