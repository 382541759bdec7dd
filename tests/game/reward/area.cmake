# The reward popup is tested on the game scene fixture.
test_uses(test_game_reward game_main)
