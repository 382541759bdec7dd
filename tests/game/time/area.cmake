# The time tests check the utility box's time conversions too.
test_uses(test_game_time game_toolbox)
