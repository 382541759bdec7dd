# The utility box's pictures are tested on the game scene fixture.
test_uses(test_game_toolbox game_main)
